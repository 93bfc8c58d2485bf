/*
 * Times closest-hit ray queries, asked once through the engine and once directly of Bullet on the
 * same world, and the cost of one fixed physics step in a crowded room. A ray benchmark resets the
 * engine, builds its scene and rays from fixed seeds, runs one frame, compares the two sides'
 * answers untimed and then times one of them. The optional moving ball is handed to either side
 * from the same list of places, so both face the same work. Components belong to the engine and
 * are held here as plain pointers, so nothing taken from the scene is used after the closing
 * reset.
 */
#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <random>
#include <string>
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
// Colliders, rays, room and mover each seed their own generator (plus 0, 1, 2 and 3), so adding
// the mover or changing one set leaves the numbers drawn for the others as they were.
constexpr unsigned kSeed = 20240611u;

// The distribution is built anew for each call, so the generator alone carries state from one draw
// to the next. lo must not exceed hi.
float between(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// A point in a cube of edge 2 * half. Braces evaluate left to right, so x, y and z take their
// draws in a fixed order; a plain function call would not promise that.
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
        // Taking turns by index gives exactly 100 of each shape out of 300.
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

// Three parallel lists: index i is one ray in all of them. The engine takes a direction and a
// length, Bullet an end point, so both forms are worked out beforehand and stay out of the timed
// loop.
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
        // Unit length makes kRayLength a true distance, so the end point below lies as far out as
        // the engine's query reaches.
        const engine::Vec3 direction = engine::normalized(pointIn(random, 1.0f));
        rays.origins.push_back(origin);
        rays.directions.push_back(direction);
        rays.ends.push_back(origin + direction * kRayLength);
    }
    return rays;
}

// Bullet's own closest hit, leaving out the shapes the ray starts inside, as the engine does.
class ClosestFromOutside : public btCollisionWorld::ClosestRayResultCallback {
public:
    using btCollisionWorld::ClosestRayResultCallback::ClosestRayResultCallback;

    // Bullet asks this before testing the ray against the object's shape, so an object refused
    // here can't become the closest hit and hide one farther along. The base class still applies
    // its collision filter to the rest.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !startsInside(*object) && btCollisionWorld::ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    bool startsInside(const btCollisionObject& object) const {
        // Moves the ray's start into the object's own frame, so the tests below can ignore how the
        // object is turned. An unturned box centred at x 5 with the ray starting at x 5.5 gives
        // p.x 0.5.
        const btVector3 p = object.getWorldTransform().invXform(m_rayFromWorld);
        const btCollisionShape& shape = *object.getCollisionShape();
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                // The extents with margin are the full box; those without it would leave a thin
                // shell where a start counts as outside.
                const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
                return std::fabs(p.x()) <= half.x() && std::fabs(p.y()) <= half.y() && std::fabs(p.z()) <= half.z();
            }
            case SPHERE_SHAPE_PROXYTYPE: return p.length() <= static_cast<const btSphereShape&>(shape).getRadius();
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                btVector3 axisPoint(0, 0, 0);
                const int up = capsule.getUpAxis();
                // The nearest point on the capsule's inner segment, whose half height leaves out
                // the round caps. With radius 0.5, half height 1 and p (0.3, 1.3, 0) along y, the
                // clamp gives 1.0 and the distance is about 0.42, so p is inside; (0.4, 1.4, 0) is
                // about 0.57 away and outside.
                axisPoint[up] = std::clamp(p[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
                return (p - axisPoint).length() <= capsule.getRadius();
            }
            // Other shapes are never skipped; the ray scenes hold only the three kinds above.
            default: return false;
        }
    }
};

const engine::Collider* bulletClosest(btCollisionWorld& world, engine::Vec3 origin, engine::Vec3 end) {
    const btVector3 from(origin.x, origin.y, origin.z);
    const btVector3 to(end.x, end.y, end.z);
    ClosestFromOutside closest(from, to);
    // Without this flag Bullet meets convex shapes with its faster, approximate subsimplex cast.
    closest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(from, to, closest);
    // The collision object is null on a miss, so it is read only after hasHit. Mapping it back to
    // the engine's collider lets both sides be compared by pointer.
    return closest.hasHit() ? engine::colliderOf(*closest.m_collisionObject) : nullptr;
}

const engine::Collider* engineClosest(engine::Vec3 origin, engine::Vec3 direction) {
    engine::RayHit hit;
    return engine::raycast(origin, direction, kRayLength, hit) ? hit.collider : nullptr;
}

// A ball that moves to a new place before every ray, as a creature would between two looks.
struct Mover {
    engine::SphereCollider* sphere = nullptr;
    std::vector<engine::Vec3> places;

    // Goes round the list, so ray 97 is back at place 0 and two rays in a row get different
    // places. The list must not be empty: a default Mover has none and can't be asked.
    engine::Vec3 placeFor(int ray) const { return places[static_cast<size_t>(ray) % places.size()]; }
};

Mover addMover() {
    std::mt19937 random(kSeed + 3);
    Mover mover;
    mover.sphere = &engine::createObject("Mover").addComponent<engine::SphereCollider>();
    mover.sphere->radius = 1.0f;
    for (int i = 0; i < 97; ++i) mover.places.push_back(pointIn(random, 20.0f));
    return mover;
}

// Writes only the position, so the rotation stays. The box in the broadphase doesn't follow the
// transform by itself; without the update rays would be sorted out against the ball's old place.
void moveInBullet(btCollisionWorld& world, btCollisionObject& object, engine::Vec3 place) {
    object.getWorldTransform().setOrigin(btVector3(place.x, place.y, place.z));
    world.updateSingleAabb(&object);
}

// Whether Bullet finds the same collider as the engine for each ray (moving the ball alike). Both
// leave out what a ray starts inside; Bullet meets convex shapes by a convex cast that rounds box
// edges by its collision margin (4 cm), so a ray grazing an edge may differ. At most one ray in a
// hundred may; the rays that hit, and those that differ, are counted.
void compareAnswers(benchmark::State& state, const Rays& rays, const Mover* mover) {
    btCollisionWorld& world = *engine::bulletCollisionWorld(engine::physics());
    btCollisionObject* moving = mover ? engine::bulletObjectOf(*mover->sphere) : nullptr;
    int hits = 0;
    int differing = 0;
    for (int i = 0; i < kRays; ++i) {
        if (mover) mover->sphere->transform().setPosition(mover->placeFor(i));
        const engine::Collider* ours = engineClosest(rays.origins[i], rays.directions[i]);
        if (moving) moveInBullet(world, *moving, mover->placeFor(i));
        // Two misses are equal nulls and count as agreement; a hit on one side only, or on another
        // collider, counts as one difference.
        differing += bulletClosest(world, rays.origins[i], rays.ends[i]) != ours;
        hits += ours != nullptr;
    }
    state.counters["differing"] = differing;
    // With 10,000 rays, 100 differences still pass and 101 fail. After an error the benchmark
    // library runs no iterations of the caller's timed loop.
    if (differing * 100 > kRays) state.SkipWithError("Bullet answers too many rays otherwise");
}

enum class Side { Engine, Bullet };

// Every ray once an iteration, by the engine's query or Bullet's own ray test on the same world;
// with a mover, the ball moves before each ray (the engine's query then brings it into Bullet,
// Bullet's side moves its object itself).
void castRays(benchmark::State& state, Side side, bool withMover) {
    engine::resetEngine();
    scatterColliders();
    const Mover mover = withMover ? addMover() : Mover{};
    const Rays rays = makeRays();
    // The frame runs once the whole scene stands, mover included, and before the Bullet world and
    // the mover's object are fetched.
    engine::runFrame(1.0f / 64.0f);
    compareAnswers(state, rays, withMover ? &mover : nullptr);
    btCollisionWorld& world = *engine::bulletCollisionWorld(engine::physics());
    btCollisionObject* moving = withMover ? engine::bulletObjectOf(*mover.sphere) : nullptr;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kRays; ++i) {
            // The side is chosen inside the loop for both, so the branch costs them the same.
            if (side == Side::Engine) {
                if (withMover) mover.sphere->transform().setPosition(mover.placeFor(i));
                found += engineClosest(rays.origins[i], rays.directions[i]) != nullptr;
            } else {
                if (moving) moveInBullet(world, *moving, mover.placeFor(i));
                found += bulletClosest(world, rays.origins[i], rays.ends[i]) != nullptr;
            }
        }
        // Keeps the hit count in use, or the compiler could drop work whose result nobody reads.
        benchmark::DoNotOptimize(found);
    }
    // An item is one ray, so the reported rate is rays per second.
    state.SetItemsProcessed(state.iterations() * kRays);
    engine::resetEngine();
}

void BM_EngineRaycasts10k(benchmark::State& state) { castRays(state, Side::Engine, false); }
BENCHMARK(BM_EngineRaycasts10k)->Unit(benchmark::kMillisecond);
void BM_BulletRaycasts10k(benchmark::State& state) { castRays(state, Side::Bullet, false); }
BENCHMARK(BM_BulletRaycasts10k)->Unit(benchmark::kMillisecond);
// Set against the plain pair, this one and the next show what a move before every ray adds.
void BM_EngineRaycastsAfterMoves(benchmark::State& state) { castRays(state, Side::Engine, true); }
BENCHMARK(BM_EngineRaycastsAfterMoves)->Unit(benchmark::kMillisecond);
void BM_BulletRaycastsAfterMoves(benchmark::State& state) { castRays(state, Side::Bullet, true); }
BENCHMARK(BM_BulletRaycastsAfterMoves)->Unit(benchmark::kMillisecond);

// A 40 m room: floor and walls, 500 static crates and pillars, 50 loose boxes settling among them.
std::vector<engine::Rigidbody*> buildRoom() {
    std::mt19937 random(kSeed + 2);
    engine::SceneObject& floor = engine::createObject("Floor");
    // The floor is 1 m thick, so a centre at -0.5 puts its top at y 0.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().size = {40, 1, 40};
    for (int side = 0; side < 4; ++side) {
        engine::SceneObject& wall = engine::createObject("Wall");
        // The turn comes first because the position is read from forward: 0, 90, 180 and 270
        // degrees send the walls 20 m out on four sides. At 4 m high and centred at y 2 they stand
        // on the floor.
        wall.transform().setEulerAngles({0, 90.0f * static_cast<float>(side), 0});
        wall.transform().setPosition(wall.transform().forward() * 20.0f + engine::Vec3{0, 2, 0});
        wall.addComponent<engine::BoxCollider>().size = {40, 4, 1};
    }
    // The floor and four walls are the other five, which makes 500 static colliders.
    for (int i = 0; i < 500 - 5; ++i) {
        engine::SceneObject& crate = engine::createObject("Crate");
        // Drawn first since the position needs it: a crate 3 m high is centred at 1.5 and so
        // stands on the floor.
        const float height = between(random, 0.5f, 3.0f);
        crate.transform().setPosition({between(random, -18, 18), height * 0.5f, between(random, -18, 18)});
        crate.transform().setEulerAngles({0, between(random, 0, 90), 0});
        crate.addComponent<engine::BoxCollider>().size = {between(random, 0.4f, 1.5f), height, between(random, 0.4f, 1.5f)};
    }
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& box = engine::createObject("Loose");
        // At 4 m or higher the loose boxes start clear of the tallest crate, which ends at 3 m.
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
    // These steps are left out of the timing, so the measure doesn't begin with the boxes still at
    // their starting places.
    for (int i = 0; i < 50; ++i) world.fixedStep();
    for (auto _ : state) {
        // Waking is timed along with the step, so the figure includes these 50 calls.
        for (engine::Rigidbody* body : bodies) body->wakeUp();
        world.fixedStep();
    }
    state.SetItemsProcessed(state.iterations());
    engine::resetEngine();
}
BENCHMARK(BM_FixedStep500Static50Dynamic)->Unit(benchmark::kMicrosecond);

}  // namespace
