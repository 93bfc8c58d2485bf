#include <benchmark/benchmark.h>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr float kFrame = gamebench::GameBenchSetup::kFrame;
constexpr int kActive = 8;
constexpr double kFramesPerHour = 64.0 * 3600.0;

// The game scene past its first seconds, the lift down and the lobby's creatures gone.
InputT2& clearedLobby() {
    gamebench::GameBenchSetup::loadGameScene();
    engine::destroy(*engine::findObject("FirstRoomsEnemies"));
    for (int i = 0; i < 128; ++i) engine::runFrame(kFrame);
    return *InputT2::Instance();
}

// A frame of the whole laboratory with eight creatures awake in the south corridor ahead of the
// player, who pulls the pistol's trigger again as soon as it can fire (every 0.5 s; its clip never runs
// dry); the tanks' creatures stay hidden.
void BM_LaboratoryFrameEightCreaturesAndFire(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("laboratory-frame");
    InputT2& player = clearedLobby();
    const engine::SceneObject* creature = engine::resources().templateAt("Prefabs/Monster/Zombie/Zombie_01");
    for (int i = 0; i < kActive; ++i) {
        engine::instantiate(*creature, {92.0f + 2.0f * static_cast<float>(i), 8, -62}, engine::Quat::identity());
    }
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    const int before = InputT2::fireNumber;
    int frame = 0;
    for (auto _ : state) {
        const uint64_t next = engine::time().frameCount() + 1;
        if (frame % 32 == 0) script.atFrame(next, engine::ActionEvent{"RightTrigger", engine::ActionPhase::Started, 1.0f});
        if (frame % 32 == 1) script.atFrame(next, engine::ActionEvent{"RightTrigger", engine::ActionPhase::Canceled, 0.0f});
        ++frame;
        player.attack->currentAmmo = 10;
        engine::runFrame(kFrame);
    }
    state.counters["shots a second"] =
        static_cast<double>(InputT2::fireNumber - before) * 64.0 / static_cast<double>(state.iterations());
    state.counters["awake"] = static_cast<double>(engine::findComponents<VigilAI>().size());
}

// A frame of the idle player in the cleared lobby, every creature of the level parked or hidden; the
// counter gives the seconds a game hour of such frames takes (the countdown's three hours within
// 120 s need at most 0.17 ms a frame).
void BM_LaboratoryIdleFrame(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("laboratory-idle");
    clearedLobby();
    for (auto _ : state) engine::runFrame(kFrame);
    state.counters["s per game hour"] =
        benchmark::Counter(1.0 / kFramesPerHour, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LaboratoryFrameEightCreaturesAndFire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaboratoryIdleFrame)->Unit(benchmark::kMicrosecond);
