#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameSetup.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"

// The input script of tests/app/FirstRoomRagdoll.txt, played headless as by --input-script: the
// player walks into the first room, into the cone of the creature ahead on the right, which turns
// to face him, and shoots it in the head until it falls; where the rig, the creature and its hips
// are is printed.
namespace {

// The height of the upper floor, where the lift comes down.
constexpr float kFloor = 8.0f;

class FirstRoomRagdollTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRunInTheLift();
        engine::InputScriptWords words{GameSetup::actionNames(), engine::TraceSink::engineEvents()};
        words.events.insert(words.events.end(), GameTrace::events().begin(), GameTrace::events().end());
        engine::InputScript::Result read =
            engine::InputScript::readFile(std::filesystem::path(VAULTMERE_TEST_SCRIPTS) / "FirstRoomRagdoll.txt", words);
        ASSERT_TRUE(read.ok()) << read.error;
        engine::input().addExtraBackend(std::make_unique<engine::InputScriptPlayer>(std::move(*read.script)));
    }

    // How far the creature's facing is from the rig, about the vertical.
    static float offFacing(const engine::Transform& creature, const engine::Transform& rig) {
        const engine::Vec3 to = rig.position() - creature.position();
        return engine::angleBetween(creature.forward(), {to.x, 0.0f, to.z});
    }
};

}  // namespace

TEST_F(FirstRoomRagdollTest, ACreatureTurnsToThePlayerInItsConeAndWhenShotFallsIntoARagdollThatComesToRest) {
    engine::scenes().load(GameScenes::kGameScene);
    while (!LIFT::isDown) frames(1);
    engine::SceneObject& creature = *engine::findObject("Zombie B");
    VigilAI& ai = *creature.getComponent<VigilAI>();
    const HPController& health = *creature.getComponent<HPController>();
    const engine::Transform& rig = InputT2::Instance()->transform();
    const engine::Transform& hips = *ai.hipBone;
    ASSERT_EQ(ai.state, VigilAI::State::normal);

    // Walking in: the creature sees the rig, takes it as its target and turns to it.
    int sighted = -1;
    for (int frame = 1; frame <= 386; ++frame) {
        frames(1);
        if (sighted < 0 && ai.enemyToAttack) sighted = frame;
        if (frame % 16 == 0) {
            const engine::Vec3 p = rig.position();
            const engine::Vec3 c = creature.transform().position();
            std::printf("frame %3d: rig (%.2f, %.2f, %.2f), creature %s at (%.2f, %.2f) facing %.0f deg off the rig\n",
                        frame, p.x, p.y, p.z, VigilAI::StateName(ai.state), c.x, c.z,
                        offFacing(creature.transform(), rig));
        }
    }
    ASSERT_GT(sighted, 0) << "never saw the player";
    std::printf("sighted at frame %d\n", sighted);
    EXPECT_EQ(ai.state, VigilAI::State::attack);
    EXPECT_EQ(ai.enemyToAttack.get(), &rig.object());
    EXPECT_LT(offFacing(creature.transform(), rig), 15.0f);

    // Shot in the head five times: dead, and the bones go to the simulation.
    const engine::Vec3 standing = hips.position();
    for (int frame = 0; health.currentHp > 0.0f && frame < 200; ++frame) frames(1);
    ASSERT_EQ(health.currentHp, 0.0f);
    frames(1);
    EXPECT_EQ(ai.state, VigilAI::State::death);
    EXPECT_FALSE(creature.getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(creature.getComponent<engine::Animator>()->enabled());
    for (const engine::Ref<engine::Collider>& bone : ai.GetRagdollColliders()) {
        EXPECT_FALSE(bone->isTrigger) << bone->object().name();
        EXPECT_FALSE(bone->attachedBody()->isKinematic) << bone->object().name();
    }

    engine::Vec3 restAt;
    for (int frame = 0; frame <= 64 * 4; ++frame) {
        if (frame % 8 == 0) {
            const engine::Vec3 h = hips.position();
            std::printf("%.3f s after death: hips (%.3f, %.3f, %.3f)\n", frame / 64.0f, h.x, h.y, h.z);
        }
        if (frame == 64 * 3) restAt = hips.position();
        frames(1);
    }
    const engine::Vec3 fallen = hips.position();
    const engine::Rigidbody& hipBody = *hips.object().getComponent<engine::Rigidbody>();
    EXPECT_NEAR(standing.y - creature.transform().position().y, 0.95f, 1e-4f) << "as authored, while it stood";
    EXPECT_LT(fallen.y, kFloor + 0.3f) << "on the floor";
    EXPECT_GT(fallen.y, kFloor) << "not through it";
    EXPECT_LT(engine::distance(restAt, fallen), 0.01f) << "at rest over the last second";
    EXPECT_LT(engine::length(hipBody.velocity()), 0.05f);
    const auto flat = [](engine::Vec3 v) { return engine::Vec3{v.x, 0.0f, v.z}; };
    EXPECT_GT(engine::distance(flat(fallen), flat(rig.position())), engine::distance(flat(standing), flat(rig.position())))
        << "pushed away from the player";
}
