#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavigationSystem.h"
#include "game/GameSetup.h"

namespace {

constexpr float kFrame = gamebench::GameBenchSetup::kFrame;
constexpr const char* kLaboratory = "Prefabs/Level/Laboratory";

// A fresh engine, as a new launch has it, keeping the data folder (and the bakes in it).
void relaunch(const std::filesystem::path& data) {
    engine::resetEngine();
    engine::DataFolders folders = engine::DataFolders::defaults();
    folders.persistentData = data;
    engine::setDataFolders(folders);
    GameSetup::registerAll();
}

// The laboratory's level brought alive with its navigation mesh: the loading frame bakes it (cold), or
// reads the bake an earlier launch left in the data folder (warm).
void laboratoryLoad(benchmark::State& state, bool cold) {
    const gamebench::GameBenchSetup setup("laboratory");
    const std::filesystem::path data = engine::dataFolders().persistentData;
    engine::resources().loadCopy(kLaboratory);
    engine::runFrame(kFrame);
    int bakes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        relaunch(data);
        if (cold) std::filesystem::remove_all(data / "NavCache");
        state.ResumeTiming();
        engine::resources().loadCopy(kLaboratory);
        engine::runFrame(kFrame);
        bakes += engine::navigation().bakeCount();
    }
    if (!engine::navigation().hasMesh()) state.SkipWithError("the level has no navigation mesh");
    if (bakes != (cold ? state.iterations() : 0)) state.SkipWithError(cold ? "a bake was read" : "a launch baked");
    state.counters["objects"] = static_cast<double>(engine::scenes().objectCount());
}

void BM_LaboratoryLoadWithCachedMesh(benchmark::State& state) { laboratoryLoad(state, false); }
void BM_LaboratoryLoadWithColdBake(benchmark::State& state) { laboratoryLoad(state, true); }

}  // namespace

BENCHMARK(BM_LaboratoryLoadWithCachedMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaboratoryLoadWithColdBake)->Unit(benchmark::kMillisecond);
