#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The upper floor, where the lift comes down.
constexpr float kFloor = 8.0f;

class FirstRoomsWalkTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRunInTheLift();
    }

    // Runs the frames, printing where the rig passes every half second.
    static void walk(int count) {
        for (int i = 0; i < count; ++i) {
            frames(1);
            if (engine::time().frameCount() % 32 == 0) {
                const engine::Vec3 p = InputT2::Instance()->transform().position();
                std::printf("frame %llu: (%.2f, %.2f, %.2f)\n",
                            static_cast<unsigned long long>(engine::time().frameCount()), p.x, p.y, p.z);
            }
        }
    }
    static void stick(engine::ScriptedInputBackend& script, engine::Vec2 value) {
        script.atFrame(engine::time().frameCount() + 1,
                       engine::ActionEvent{"LeftStick", engine::ActionPhase::Performed, value});
    }
};

}  // namespace

TEST_F(FirstRoomsWalkTest, ThePlayerWalksFromTheLiftDownTheLobbyAndJumpsOntoTheLowBench) {
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    engine::scenes().load(GameScenes::kGameScene);
    untilPlayBegins();
    walk(16);
    const engine::Transform& rig = InputT2::Instance()->transform();
    EXPECT_NEAR(rig.position().x, 88.0f, 0.01f);  // in the lift, come down to the upper floor
    EXPECT_NEAR(rig.position().y, kFloor, 0.06f);

    stick(script, {0, 1});  // ahead, down the lobby
    walk(300);
    EXPECT_NEAR(rig.position().z, -70.8f, 0.5f);
    EXPECT_NEAR(rig.position().x, 88.0f, 0.1f);
    EXPECT_NEAR(rig.position().y, kFloor, 0.06f);

    stick(script, {-1, 0});  // left, towards the bench, which is too high to step onto
    walk(48);
    EXPECT_GT(rig.position().x, 86.9f);
    EXPECT_NEAR(rig.position().y, kFloor, 0.06f);

    script.atFrame(engine::time().frameCount() + 1, engine::ActionEvent{"RightB", engine::ActionPhase::Started, 1.0f});
    walk(40);  // near the top of the jump, above the box
    stick(script, {0, 0});
    walk(96);
    EXPECT_LT(rig.position().x, 86.8f);
    EXPECT_NEAR(rig.position().y, kFloor + 0.4f, 0.06f);  // standing on the bench
    EXPECT_TRUE(InputT2::Instance()->isGrounded);
}

// Out of the lift, down the lobby, east along the south corridor and down its stairs, then back
// west under them and into the cell block on the lower floor, strafing without turning.
TEST_F(FirstRoomsWalkTest, ThePlayerWalksFromTheLiftDownTheStairsIntoAFarRoomOfTheLowerFloor) {
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    engine::scenes().load(GameScenes::kGameScene);
    walk(2);
    engine::destroy(*engine::findObject("FirstRoomsEnemies"));  // the walk is the point here
    walk(14);
    const engine::Transform& rig = InputT2::Instance()->transform();
    const auto leg = [&](engine::Vec2 stickValue, int count) {
        stick(script, stickValue);
        walk(count);
    };
    leg({0, 1}, 480);   // down the lobby, to the notice board
    leg({1, 0}, 48);    // beside it
    leg({0, 1}, 64);    // into the south corridor
    EXPECT_NEAR(rig.position().y, kFloor, 0.06f);
    leg({1, 0}, 1840);  // east along it, onto the stairs and down them
    EXPECT_GT(rig.position().x, 146.0f);
    EXPECT_NEAR(rig.position().y, 2.0f, 0.06f);  // the lower floor
    leg({0, 1}, 64);    // out of the stairs' way
    leg({-1, 0}, 416);  // west, past the foot of the stairs
    leg({0, 1}, 288);   // north, through the cell block's door
    stick(script, {0, 0});
    walk(16);
    const engine::Vec3 at = rig.position();
    EXPECT_NEAR(at.y, 2.0f, 0.06f);
    EXPECT_TRUE(at.x > 119 && at.x < 148 && at.z > -60 && at.z < -44) << at.x << " " << at.z << ": in the cell block";
}
