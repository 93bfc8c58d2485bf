#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"

namespace {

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

TEST_F(FirstRoomsWalkTest, ThePlayerWalksFromTheLiftIntoTheFirstRoomAndJumpsOntoTheLowBox) {
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    engine::scenes().load(GameScenes::kGameScene);
    untilPlayBegins();
    walk(16);
    const engine::Transform& rig = InputT2::Instance()->transform();
    EXPECT_NEAR(rig.position().x, -3.2f, 0.01f);  // in the lift
    EXPECT_NEAR(rig.position().y, 0.0f, 0.06f);

    stick(script, {0, 1});  // ahead, along the corridor
    walk(300);
    EXPECT_NEAR(rig.position().z, 9.2f, 0.5f);
    EXPECT_NEAR(rig.position().x, -3.2f, 0.1f);
    EXPECT_NEAR(rig.position().y, 0.0f, 0.06f);

    stick(script, {-1, 0});  // left, towards the box, which is too high to step onto
    walk(48);
    EXPECT_GT(rig.position().x, -4.4f);
    EXPECT_NEAR(rig.position().y, 0.0f, 0.06f);

    script.atFrame(engine::time().frameCount() + 1, engine::ActionEvent{"RightB", engine::ActionPhase::Started, 1.0f});
    walk(40);  // near the top of the jump, above the box
    stick(script, {0, 0});
    walk(96);
    EXPECT_LT(rig.position().x, -4.7f);
    EXPECT_NEAR(rig.position().y, 0.4f, 0.06f);  // standing on the box
    EXPECT_TRUE(InputT2::Instance()->isGrounded);
}
