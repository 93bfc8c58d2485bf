/*
 * Runs the loaded game scene for 30 simulated seconds and checks that three named creatures really
 * walk, stay on the walkable mesh and pass through nothing on the level layer. Each frame compares
 * a creature's position with the one kept in its Walk record, then adds to that record's distance
 * and fault counts. The counts are judged only after the run, so one bad frame does not cut the
 * position log short, while a creature that vanishes ends the test at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/VigilAI.h"
#include "tests/game/GameSceneTest.h"

namespace {

class FirstRoomsPatrolTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRun();
    }
};

constexpr const char* kCreatures[] = {"Zombie A", "Zombie B", "Zombie C"};
constexpr int kFramesPerSecond = 64;
constexpr unsigned kLevelLayer = 1u << 9;
constexpr float kKnee = 0.5f;  // walls are tested for at this height above the feet

struct Walk {
    engine::Vec3 last;
    float travelled = 0.0f;
    int offTheMesh = 0;
    int throughWalls = 0;
};

}  // namespace

TEST_F(FirstRoomsPatrolTest, EachCreaturePatrolsAlongTheMeshAndNeverThroughAWall) {
    loadGameScene();
    std::map<std::string, Walk> walks;
    for (const char* name : kCreatures) {
        engine::SceneObject* body = engine::findObject(name);
        ASSERT_NE(body, nullptr) << name;
        // The first step is measured from here; without it the distance from a default position
        // would count as walked.
        walks[name].last = body->transform().position();
        body->getComponent<VigilAI>()->friendly = true;  // on patrol: a sight of the player would end it
    }
    for (int second = 1; second <= 30; ++second) {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            frames(1);
            for (const char* name : kCreatures) {
                // Looked up again each frame, so a creature that was removed shows up as null and
                // not as a stale pointer.
                const engine::SceneObject* body = engine::findObject(name);
                ASSERT_NE(body, nullptr) << name << " is gone after " << second << " s";
                Walk& walk = walks[name];
                const engine::Vec3 at = body->transform().position();
                engine::NavHit onMesh;
                if (!engine::samplePosition(at, 0.2f, engine::kWalkableOnly, onMesh)) ++walk.offTheMesh;
                const engine::Vec3 step = at - walk.last;
                engine::RayHit wall;
                const engine::Vec3 knee{0.0f, kKnee, 0.0f};
                // A creature standing still gives the ray no direction, so only real steps are
                // tested. The ray covers exactly this frame's movement.
                if (engine::length(step) > 0.0f &&
                    engine::raycast(walk.last + knee, step, engine::length(step), wall, kLevelLayer)) {
                    ++walk.throughWalls;
                }
                walk.travelled += engine::length(step);
                walk.last = at;
            }
        }
        for (const char* name : kCreatures) {
            const engine::Vec3 p = walks[name].last;
            const VigilAI& ai = *engine::findObject(name)->getComponent<VigilAI>();
            std::printf("%2d s  %s: (%6.2f, %5.2f, %6.2f)  %s\n", second, name, p.x, p.y, p.z, VigilAI::StateName(ai.state));
        }
    }
    for (const char* name : kCreatures) {
        SCOPED_TRACE(name);
        const Walk& walk = walks[name];
        std::printf("%s walked %.1f m\n", name, walk.travelled);
        EXPECT_GT(walk.travelled, 5.0f);
        EXPECT_EQ(walk.offTheMesh, 0);
        EXPECT_EQ(walk.throughWalls, 0);
    }
}
