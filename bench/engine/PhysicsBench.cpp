#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kRays = 10'000;
constexpr int kScatteredColliders = 300;
constexpr float kRayLength = 60.0f;
constexpr unsigned kSeed = 20240611u;

float between(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

engine::Vec3 pointIn(std::mt19937& random, float half) {
    return {between(random, -half, half), between(random, -half, half), between(random, -half, half)};
}

// Boxes, balls and capsules strewn through a 40 m cube, turned every which way.
void scatterColliders() {
    std::mt19937 random(kSeed);
    for (int i = 0; i < kScatteredColliders; ++i) {
        engine::SceneObject& object = engine::createObject("Thing");
        object.transform().setPosition(pointIn(random, 20.0f));
        object.transform().setEulerAngles(pointIn(random, 180.0f));
        switch (i % 3) {
            case 0:
                object.addComponent<engine::BoxCollider>().size = {between(random, 0.5f, 3), between(random, 0.5f, 3),
                                                                   between(random, 0.5f, 3)};
                break;
            case 1:
                object.addComponent<engine::SphereCollider>().radius = between(random, 0.3f, 1.5f);
                break;
            default:
                object.addComponent<engine::CapsuleCollider>().height = between(random, 1.0f, 4.0f);
                break;
        }
    }
}

struct Rays {
    std::vector<engine::Vec3> origins;
    std::vector<engine::Vec3> directions;
    std::vector<engine::Vec3> ends;
};

Rays makeRays() {
    std::mt19937 random(kSeed + 1);
    Rays rays;
    for (int i = 0; i < kRays; ++i) {
        const engine::Vec3 origin = pointIn(random, 25.0f);
        const engine::Vec3 direction = engine::normalized(pointIn(random, 1.0f));
        rays.origins.push_back(origin);
        rays.directions.push_back(direction);
        rays.ends.push_back(origin + direction * kRayLength);
    }
    return rays;
}

void BM_EngineRaycasts10k(benchmark::State& state) {
    engine::resetEngine();
    scatterColliders();
    const Rays rays = makeRays();
    engine::runFrame(1.0f / 64.0f);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            engine::RayHit hit;
            if (engine::raycast(rays.origins[i], rays.directions[i], kRayLength, hit)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::resetEngine();
}
BENCHMARK(BM_EngineRaycasts10k)->Unit(benchmark::kMillisecond);

// The same rays with Bullet's own closest-hit callback on the same Bullet world.
void BM_BulletRaycasts10k(benchmark::State& state) {
    engine::resetEngine();
    scatterColliders();
    const Rays rays = makeRays();
    engine::runFrame(1.0f / 64.0f);
    btCollisionWorld& world = *engine::bulletCollisionWorld(engine::physics());
    int hits = 0;
    for (auto _ : state) {
        hits = engine::bulletClosestRays(world, rays.origins.data(), rays.ends.data(), rays.origins.size());
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::resetEngine();
}
BENCHMARK(BM_BulletRaycasts10k)->Unit(benchmark::kMillisecond);

// A 40 m room: floor and walls, 500 static crates and pillars, 50 loose boxes settling among them.
std::vector<engine::Rigidbody*> buildRoom() {
    std::mt19937 random(kSeed + 2);
    engine::SceneObject& floor = engine::createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().size = {40, 1, 40};
    for (int side = 0; side < 4; ++side) {
        engine::SceneObject& wall = engine::createObject("Wall");
        wall.transform().setEulerAngles({0, 90.0f * static_cast<float>(side), 0});
        wall.transform().setPosition(wall.transform().forward() * 20.0f + engine::Vec3{0, 2, 0});
        wall.addComponent<engine::BoxCollider>().size = {40, 4, 1};
    }
    for (int i = 0; i < 500 - 5; ++i) {
        engine::SceneObject& crate = engine::createObject("Crate");
        const float height = between(random, 0.5f, 3.0f);
        crate.transform().setPosition({between(random, -18, 18), height * 0.5f, between(random, -18, 18)});
        crate.transform().setEulerAngles({0, between(random, 0, 90), 0});
        crate.addComponent<engine::BoxCollider>().size = {between(random, 0.4f, 1.5f), height, between(random, 0.4f, 1.5f)};
    }
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& box = engine::createObject("Loose");
        box.transform().setPosition({between(random, -15, 15), between(random, 4, 8), between(random, -15, 15)});
        box.addComponent<engine::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
        bodies.push_back(&box.addComponent<engine::Rigidbody>());
    }
    return bodies;
}

// Cost of one step with every body awake: the loose boxes are kept from falling asleep.
void BM_FixedStep500Static50Dynamic(benchmark::State& state) {
    engine::resetEngine();
    const std::vector<engine::Rigidbody*> bodies = buildRoom();
    engine::PhysicsWorld& world = engine::physics();
    for (int i = 0; i < 50; ++i) world.fixedStep();
    for (auto _ : state) {
        for (engine::Rigidbody* body : bodies) body->wakeUp();
        world.fixedStep();
    }
    state.SetItemsProcessed(state.iterations());
    engine::resetEngine();
}
BENCHMARK(BM_FixedStep500Static50Dynamic)->Unit(benchmark::kMicrosecond);

}  // namespace
