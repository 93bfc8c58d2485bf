#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "game/GameSetup.h"

namespace {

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
BENCHMARK_MAIN();
