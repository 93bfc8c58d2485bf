#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr float kFrame = gamebench::GameBenchSetup::kFrame;
constexpr int kActive = 8;
constexpr int kParked = 20;
constexpr double kFramesPerHour = 64.0 * 3600.0;

// The game scene past its first seconds, the lift down and the lobby's creatures gone.
InputT2& clearedLobby() {
    gamebench::GameBenchSetup::loadGameScene();
    engine::destroy(*engine::findObject("FirstRoomsEnemies"));
    for (int i = 0; i < 128; ++i) engine::runFrame(kFrame);
    return *InputT2::Instance();
}

const engine::SceneObject& roomCreature() {
    return *engine::resources().templateAt("Prefabs/Monster/Zombie/Zombie_01");
}

// Eight creatures in the south corridor ahead of the player, awake a second later.
std::vector<engine::SceneObject*> eightInTheSouthCorridor() {
    std::vector<engine::SceneObject*> awake;
    for (int i = 0; i < kActive; ++i) {
        awake.push_back(&engine::instantiate(roomCreature(), {92.0f + 2.0f * static_cast<float>(i), 8, -62},
                                             engine::Quat::identity()));
    }
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    return awake;
}

// The player pulls the pistol's trigger again as soon as it can fire (every 0.5 s; its clip never
// runs dry) for every frame the benchmark times.
void fireAsFastAsThePistolAllows(benchmark::State& state, InputT2& player) {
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

// A frame of the whole laboratory with eight creatures awake in the south corridor ahead of the
// player, who fires the pistol as fast as it allows; the tanks' creatures stay hidden.
void BM_LaboratoryFrameEightCreaturesAndFire(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("laboratory-frame");
    InputT2& player = clearedLobby();
    eightInTheSouthCorridor();
    fireAsFastAsThePistolAllows(state, player);
}

// The same with the eight admitted to the active-creature budget as a spawner admits them, and twenty
// more parked by it: they came up in the rooms of the upper floor's far side, more than 30 m off, so
// each frame's budget pass and the 2 s re-activation pass walk them all and leave them parked.
void BM_LaboratoryFrameEightActiveTwentyParkedAndFire(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("laboratory-parked");
    InputT2& player = clearedLobby();
    for (int i = 0; i < kParked; ++i) {
        const engine::Vec3 at{34.0f + 2.5f * static_cast<float>(i % 10), 8, -20.0f + 4.0f * static_cast<float>(i / 10)};
        engine::instantiate(roomCreature(), at, engine::Quat::identity());
    }
    CheackEnemyNumber& budget = *CheackEnemyNumber::Instance();
    for (engine::SceneObject* creature : eightInTheSouthCorridor()) budget.AddEnemyDic(*creature, *creature->getComponent<Enemy>());
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    fireAsFastAsThePistolAllows(state, player);
    state.counters["admitted"] = static_cast<double>(budget.enemyDic.size());
    state.counters["parked"] = static_cast<double>(budget.disableEnemyDic.size());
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
BENCHMARK(BM_LaboratoryFrameEightActiveTwentyParkedAndFire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaboratoryIdleFrame)->Unit(benchmark::kMicrosecond);
