#include <benchmark/benchmark.h>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavigationSystem.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"

namespace {

constexpr float kFrame = gamebench::GameBenchSetup::kFrame;

// Reading the game scene's file into object trees, and bringing them alive in the active scene.
void BM_LoadGameSceneFile(benchmark::State& state) {
    engine::resetEngine();
    GameSetup::registerAll();
    const auto file = engine::resources().fileFor("Scenes/Tamrin_big2", engine::Resources::kSceneExtension);
    const std::string text = engine::readWholeFile(*file);
    size_t objects = 0;
    for (auto _ : state) {
        engine::SceneFile::Result result = engine::SceneFile::read(text, "Tamrin_big2.scene.json");
        if (!result.ok()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        engine::SceneFile::addToActiveScene(result.roots);
        objects = engine::scenes().objectCount();
        state.PauseTiming();
        engine::resetEngine();
        GameSetup::registerAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    engine::resetEngine();
}

}  // namespace

BENCHMARK(BM_LoadGameSceneFile)->Unit(benchmark::kMicrosecond);

namespace {

// A reload of the running game scene: the frame that tears the old one down and brings the new one
// alive (its navigation mesh from the cache of the first load), and the next frame, with the
// first starts of everything in it.
void BM_GameSceneLoadFrame(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("load");
    setup.loadGameScene();
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    const int bakes = engine::navigation().bakeCount();
    for (auto _ : state) {
        engine::scenes().load(GameScenes::kGameScene);
        engine::runFrame(kFrame);
        engine::runFrame(kFrame);
    }
    if (engine::navigation().bakeCount() != bakes) state.SkipWithError("a reload baked the mesh again");
    state.counters["objects"] = static_cast<double>(engine::scenes().objectCount());
}

}  // namespace

BENCHMARK(BM_GameSceneLoadFrame)->Unit(benchmark::kMicrosecond);
