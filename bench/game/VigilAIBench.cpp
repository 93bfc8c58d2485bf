#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/internal/NavMeshRuntime.h"
#include "engine/nav/internal/NavQueries.h"
#include "game/GameSetup.h"
#include "game/enemies/ai/VigilAI.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kCreatures = 30;
constexpr int kQueries = 500;
constexpr uint64_t kSeed = 20241121u;

// The first rooms' level with creatures of the game's own template at random points of its mesh,
// patrolling; the frames of their start and first steps are run.
std::vector<VigilAI*> firstRoomsWithCreatures(int count) {
    engine::resetEngine();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vaultmere-bench-ai";
    std::filesystem::remove_all(data);
    engine::DataFolders folders = engine::DataFolders::defaults();
    folders.persistentData = data;
    engine::setDataFolders(folders);
    GameSetup::registerAll();
    engine::randomSource().setSeed(kSeed);
    engine::resources().loadCopy("Prefabs/Level/FirstRooms");
    const engine::SceneObject* zombie = engine::resources().templateAt("Prefabs/Enemies/Zombie");
    std::vector<VigilAI*> creatures;
    for (int i = 0; i < count; ++i) {
        engine::Vec3 at;
        engine::randomPoint({8, 0, -3}, 10.0f, engine::kWalkableOnly, at);
        engine::SceneObject& copy = engine::instantiate(*zombie, at, engine::Quat::identity());
        creatures.push_back(copy.getComponent<VigilAI>());
    }
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    return creatures;
}

// One frame of 30 creatures walking their patrols over the first rooms' mesh, avoiding each other.
void BM_ThirtyCreaturesFrame(benchmark::State& state) {
    const std::vector<VigilAI*> creatures = firstRoomsWithCreatures(kCreatures);
    for (auto _ : state) engine::runFrame(kFrame);
    state.counters["per creature"] = benchmark::Counter(static_cast<double>(kCreatures),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    engine::resetEngine();
}
BENCHMARK(BM_ThirtyCreaturesFrame)->Unit(benchmark::kMicrosecond);

// One frame of ten creatures of the game's template falling as ragdolls (their bones jointed and
// colliding with the level), thirty frames after they died; every 64 frames they stand up again and
// die again, so the frames measured are always of a fall.
void BM_TenRagdollsFalling(benchmark::State& state) {
    constexpr int kRagdolls = 10;
    constexpr int kFramesBeforeMeasuring = 30;
    constexpr int kFramesPerFall = 64;
    const std::vector<VigilAI*> creatures = firstRoomsWithCreatures(kRagdolls);
    const auto fall = [&creatures] {
        for (VigilAI* ai : creatures) {
            ai->ChangeState("normal");
            ai->useNaturalVelocity = true;  // no player in this scene to push them
            ai->Death();
        }
        for (int i = 0; i < kFramesBeforeMeasuring; ++i) engine::runFrame(kFrame);
    };
    fall();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kFramesPerFall == 0) {
            state.PauseTiming();
            fall();
            state.ResumeTiming();
        }
        engine::runFrame(kFrame);
    }
    state.counters["per ragdoll"] = benchmark::Counter(static_cast<double>(kRagdolls),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    engine::resetEngine();
}
BENCHMARK(BM_TenRagdollsFalling)->Unit(benchmark::kMicrosecond);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The AI's reachability test against the same path made with Detour alone (nearest polygons of both
// ends, the polygon path, its corners), from a creature to points of the mesh. Timed by hand, so
// that both run on the same points in every iteration.
void BM_IsPathReachableAgainstDetour(benchmark::State& state) {
    const std::vector<VigilAI*> creatures = firstRoomsWithCreatures(1);
    VigilAI& ai = *creatures.front();
    std::vector<engine::Vec3> targets(kQueries);
    for (engine::Vec3& target : targets) engine::randomPoint({8, 0, -3}, 12.0f, engine::kWalkableOnly, target);
    engine::nav::NavMeshRuntime& mesh = *engine::navigation().syncedMesh();
    const dtNavMeshQuery& query = mesh.query();
    const dtQueryFilter filter = engine::nav::areaFilter(engine::kAllNavAreas);
    const engine::Vec3 from = ai.transform().position();

    double ours = 0.0;
    double raw = 0.0;
    int reachable = 0;
    for (auto _ : state) {
        reachable = 0;
        const auto startOurs = std::chrono::steady_clock::now();
        for (const engine::Vec3& target : targets) reachable += ai.IsPathReachable(target, false);
        const double ourSeconds = secondsSince(startOurs);

        const auto startRaw = std::chrono::steady_clock::now();
        for (const engine::Vec3& target : targets) {
            dtPolyRef startRef = 0;
            dtPolyRef endRef = 0;
            float startPoint[3], endPoint[3];
            const float a[3] = {from.x, from.y, from.z};
            const float b[3] = {target.x, target.y, target.z};
            query.findNearestPoly(a, engine::nav::kSnapHalfExtents, &filter, &startRef, startPoint);
            query.findNearestPoly(b, engine::nav::kSnapHalfExtents, &filter, &endRef, endPoint);
            dtPolyRef polys[engine::nav::kMaxPathPolys];
            int count = 0;
            query.findPath(startRef, endRef, startPoint, endPoint, &filter, polys, &count, engine::nav::kMaxPathPolys);
            float corners[engine::nav::kMaxCorners * 3];
            int cornerCount = 0;
            query.findStraightPath(startPoint, endPoint, polys, count, corners, nullptr, nullptr, &cornerCount,
                                   engine::nav::kMaxCorners);
            benchmark::DoNotOptimize(cornerCount);
        }
        const double rawSeconds = secondsSince(startRaw);
        ours += ourSeconds;
        raw += rawSeconds;
        state.SetIterationTime(ourSeconds);
    }
    state.counters["reachable"] = reachable;
    state.counters["detour ns per query"] = raw / static_cast<double>(state.iterations()) / kQueries * 1e9;
    state.counters["ratio to detour"] = ours / raw;
    state.SetItemsProcessed(state.iterations() * kQueries);
    engine::resetEngine();
}
BENCHMARK(BM_IsPathReachableAgainstDetour)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
