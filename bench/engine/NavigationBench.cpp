/*
 * Times navigation in three parts: baking a level, answering a batch of path queries, and running
 * frames with walking agents. The queries are timed once through the engine and once with Detour
 * called directly on the engine's mesh, after compareAnswers has made sure that both sides do the
 * same work. Levels, trips and agents are drawn from fixed seeds, so each benchmark can reset the
 * engine and build the same scene again. hasMesh is used as the call that brings the bake about:
 * the bake benchmarks time it, the query benchmarks make it beforehand.
 */
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/DetourAccess.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr unsigned kSeed = 20240717u;
constexpr int kPathQueries = 1000;
constexpr int kAgents = 100;
constexpr float kHalfLevel = 50.0f;

float between(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// Keeps 2 m away from the edge, so x and z lie between -48 and 48. Crates are not avoided, so a
// point can fall within the footprint of one.
engine::Vec3 floorPoint(std::mt19937& random) {
    return {between(random, -kHalfLevel + 2, kHalfLevel - 2), 0.0f, between(random, -kHalfLevel + 2, kHalfLevel - 2)};
}

// The position is the middle of the box, not its base. NavStatic marks the object as part of what
// the bake takes in.
void staticBox(engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject& object = engine::createObject("Level");
    object.transform().setPosition(centre);
    object.addComponent<engine::BoxCollider>().size = size;
    object.addComponent<engine::NavStatic>();
}

// A 100 m square floor with 36 crates of 1-4 m on a jittered grid.
void buildLevel() {
    std::mt19937 random(kSeed);
    // A slab 1 m thick with its centre at -0.5 has its top at height 0, where floorPoint puts its
    // points and where the 2 m high crates, centred at 1, stand.
    staticBox({0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel});
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            // Grid points lie 16 m apart from -40 to 40 and move by up to 3 m. Neighbours' centres
            // therefore stay at least 10 m apart, and crates up to 4 m wide leave a gap of at
            // least 6 m. The outermost crate reaches 43 + 2 = 45, inside the floor's edge at 50.
            const engine::Vec3 centre{-40.0f + 16.0f * static_cast<float>(i) + between(random, -3, 3), 1.0f,
                                      -40.0f + 16.0f * static_cast<float>(j) + between(random, -3, 3)};
            staticBox(centre, {between(random, 1, 4), 2, between(random, 1, 4)});
        }
    }
}

void BM_NavBakeLevel(benchmark::State& state) {
    for (auto _ : state) {
        // The level is rebuilt for each iteration, as a mesh that is already there would leave
        // nothing to bake. Only the hasMesh call below is timed.
        state.PauseTiming();
        engine::resetEngine();
        buildLevel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::navigation().hasMesh());
    }
    engine::resetEngine();
}
BENCHMARK(BM_NavBakeLevel)->Unit(benchmark::kMillisecond);

// The largest level a bake takes: 2 km square with the tile count at its limit (63 x 63 tiles of 200 cells of
// 0.16 m), the widest agent, and 400 crates.
void buildLargestLevel() {
    constexpr float kHalf = 1000.0f;
    std::mt19937 random(kSeed + 3);
    staticBox({0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
    for (int i = 0; i < 400; ++i) {
        // Kept 10 m from the edge, half the widest crate, so none reaches beyond the floor. Unlike
        // in buildLevel there is no grid, and crates may overlap.
        const engine::Vec3 centre{between(random, -kHalf + 10, kHalf - 10), 1.0f, between(random, -kHalf + 10, kHalf - 10)};
        staticBox(centre, {between(random, 1, 20), 2, between(random, 1, 20)});
    }
    engine::NavSettings& settings = engine::createObject("Navigation").addComponent<engine::NavSettings>();
    // These two set the tile count: 200 cells of 0.16 m make a tile of 32 m, and 2000 / 32 = 62.5
    // is rounded up to 63 tiles a side. A smaller cell or tile would go over the limit.
    settings.cellSize = 0.16f;
    settings.tileSize = 200;
    settings.agentRadius = 5.0f;
    settings.agentHeight = 10.0f;
}

void BM_NavBakeLargestLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::resetEngine();
        buildLargestLevel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::navigation().hasMesh());
    }
    // Shows 1 when the bake gave a mesh and 0 when it did not, so a quick refusal cannot pass for
    // a quick bake.
    state.counters["mesh"] = engine::navigation().hasMesh();
    engine::resetEngine();
}
// The count is fixed at one, so the library does not repeat a bake of this size to steady its
// time.
BENCHMARK(BM_NavBakeLargestLevel)->Unit(benchmark::kSecond)->Iterations(1);

using Trips = std::vector<std::pair<engine::Vec3, engine::Vec3>>;

// Has its own seed, so changing how the level is drawn leaves the trips as they are.
Trips makeTrips() {
    std::mt19937 random(kSeed + 1);
    Trips trips;
    for (int i = 0; i < kPathQueries; ++i) trips.emplace_back(floorPoint(random), floorPoint(random));
    return trips;
}

// Detour straight on the engine's mesh, with the settings the engine's queries use: the same snap
// box, the same area costs, the end taken onto the last polygon of a partial path.
class DetourPaths {
public:
    // Needs the mesh to be baked already, because the query is tied to it here. The area costs are
    // copied once, so a later change of them in the engine would not be seen.
    DetourPaths() : query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {
        query_->init(engine::detourNavMesh(), kQueryNodes);
        // All flag bits are included and none excluded, so each polygon with at least one flag set
        // can be walked on.
        filter_.setIncludeFlags(0xFFFF);
        filter_.setExcludeFlags(0);
        for (int area = 0; area < kAreaSlots; ++area) filter_.setAreaCost(area, engine::navigation().areaCost(area));
    }

    // The number of corners of the path, 0 when there is none.
    int corners(engine::Vec3 from, engine::Vec3 to) {
        dtPolyRef start = 0;
        dtPolyRef end = 0;
        float startPoint[3];
        float endPoint[3];
        // Hands the vector over as three floats in a row, which needs x, y and z to lie next to
        // each other in Vec3. A reference left at 0 means that no polygon was found within the
        // snap box of 2 x 4 x 2 m around the point.
        query_->findNearestPoly(&from.x, kSnapHalfExtents, &filter_, &start, startPoint);
        query_->findNearestPoly(&to.x, kSnapHalfExtents, &filter_, &end, endPoint);
        if (start == 0 || end == 0) return 0;
        int count = 0;
        // When the end cannot be reached, Detour still reports success, with the polygons that
        // lead closest to it. Only a failed status or an empty list counts as no path.
        const dtStatus status = query_->findPath(start, end, startPoint, endPoint, &filter_, polys_, &count, kMaxPathPolys);
        if (dtStatusFailed(status) || count == 0) return 0;
        // A partial path stops on another polygon than end. The end point is moved onto that last
        // polygon, since the straight path has to finish inside the polygons it is given.
        if (polys_[count - 1] != end) query_->closestPointOnPoly(polys_[count - 1], endPoint, endPoint, nullptr);
        int corners = 0;
        // The count includes both ends, so a trip with nothing in the way has 2 corners.
        query_->findStraightPath(startPoint, endPoint, polys_, count, straight_, nullptr, nullptr, &corners, kMaxCorners);
        return corners;
    }

private:
    static constexpr int kQueryNodes = 4096;
    static constexpr int kAreaSlots = 16;
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 256;
    static constexpr float kSnapHalfExtents[3] = {1.0f, 2.0f, 1.0f};

    // Detour allocates the query with its own allocator, so it has to be released by
    // dtFreeNavMeshQuery and not by delete.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    dtQueryFilter filter_;
    dtPolyRef polys_[kMaxPathPolys];
    float straight_[kMaxCorners * 3];
};

// Gives 0 for no path, as DetourPaths::corners does, so the two can be compared directly. The
// caller passes the path in and can use the same one for many queries.
int engineCorners(engine::Vec3 from, engine::Vec3 to, engine::NavPath& path) {
    return engine::computePath(from, to, engine::kAllNavAreas, path) ? static_cast<int>(path.corners.size()) : 0;
}

// Both sides must give each trip the same number of corners.
void compareAnswers(benchmark::State& state, const Trips& trips) {
    // Runs before the timing. At the first difference the benchmark is marked as failed, and its
    // timed loop then does not run. Only the number of corners is compared, not where they lie.
    DetourPaths detour;
    engine::NavPath path;
    int complete = 0;
    for (const auto& [from, to] : trips) {
        if (engineCorners(from, to, path) != detour.corners(from, to)) {
            state.SkipWithError("Detour finds another path");
            return;
        }
        // Counts the trips that reach their goal. The total is shown as a counter, so a level that
        // blocks most of the trips can be seen in the results.
        complete += path.status == engine::NavPathStatus::Complete;
    }
    state.counters["complete"] = complete;
}

void BM_NavPathQueries1k(benchmark::State& state) {
    engine::resetEngine();
    buildLevel();
    // The answer is not needed; the call gets the bake done before the timing and before
    // compareAnswers sets up Detour on the mesh.
    engine::navigation().hasMesh();
    const Trips trips = makeTrips();
    compareAnswers(state, trips);
    engine::NavPath path;
    for (auto _ : state) {
        int corners = 0;
        // The sum is handed to DoNotOptimize so that the compiler cannot drop the queries as
        // unused.
        for (const auto& [from, to] : trips) corners += engineCorners(from, to, path);
        benchmark::DoNotOptimize(corners);
    }
    state.SetItemsProcessed(state.iterations() * kPathQueries);
    engine::resetEngine();
}
BENCHMARK(BM_NavPathQueries1k)->Unit(benchmark::kMillisecond);

void BM_DetourPathQueries1k(benchmark::State& state) {
    engine::resetEngine();
    buildLevel();
    engine::navigation().hasMesh();
    const Trips trips = makeTrips();
    compareAnswers(state, trips);
    // Made outside the loop, so that allocating the query and its nodes is not timed.
    DetourPaths detour;
    for (auto _ : state) {
        int corners = 0;
        for (const auto& [from, to] : trips) corners += detour.corners(from, to);
        benchmark::DoNotOptimize(corners);
    }
    state.SetItemsProcessed(state.iterations() * kPathQueries);
    engine::resetEngine();
}
BENCHMARK(BM_DetourPathQueries1k)->Unit(benchmark::kMillisecond);

void BM_NavAgentsFrame100(benchmark::State& state) {
    engine::resetEngine();
    buildLevel();
    std::mt19937 random(kSeed + 2);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        engine::SceneObject& object = engine::createObject("Agent");
        object.transform().setPosition(floorPoint(random));
        agents.push_back(&object.addComponent<engine::NavAgent>());
        agents.back()->setDestination(floorPoint(random));
    }
    for (auto _ : state) {
        engine::runFrame(1.0f / 64.0f);
        state.PauseTiming();
        for (engine::NavAgent* agent : agents) {
            // An agent within half a metre of its goal gets a new one, so the frames do not grow
            // cheaper as agents arrive and stand still. Choosing the goal happens while the timer
            // is paused.
            if (agent->remainingDistance() < 0.5f) agent->setDestination(floorPoint(random));
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
    engine::resetEngine();
}
BENCHMARK(BM_NavAgentsFrame100)->Unit(benchmark::kMicrosecond);

}  // namespace
