/*
 * Checks an attack behaviour that turns a creature on the spot towards its target and sends it to
 * alert once the target is gone. The test puts the behaviour in the attack slot, hands the AI a
 * target and forces the state, then reads animation, facing and position.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/enemies/ai/TurnToTargetBehaviour.h"
#include "tests/game/enemies/ai/AICreatures.h"

using State = VigilAI::State;

namespace {

class TurnToTargetBehaviourTest : public aitest::AIOnAFloorTest {};

}  // namespace

TEST_F(TurnToTargetBehaviourTest, TheCreatureTurnsOnTheSpotToFaceItsTargetAndTurnsAlertWithoutOne) {
    aitest::Creature c = creature({.everySlot = true});
    aitest::seesPlayers(*c.ai);
    auto& turning = c.object->addComponent<VigilAISpace::TurnToTargetBehaviour>();
    turning.setEnabled(false);
    turning.idleAnim = "Idle";
    turning.leftTurnAnim = "TurnLeft";
    turning.rightTurnAnim = "TurnRight";
    c.ai->attackStateBehaviour = &turning;
    frames(1);

    engine::SceneObject& target = aitest::hostileAt({5, 1, 0});  // to the right
    c.ai->enemyToAttack = &target;
    c.ai->SetState(State::attack);
    // Read early, while most of the quarter turn to +x is still ahead.
    frames(2);
    EXPECT_EQ(playing(*c.animator), "TurnRight");
    const engine::Vec3 standing = c.object->transform().position();
    frames(64);
    const engine::Vec3 toTarget = target.transform().position() - c.object->transform().position();
    // Height is left out: a target 1 up and 5 away would alone add about 11 of the 15 degrees
    // allowed.
    EXPECT_LT(engine::angleBetween(c.object->transform().forward(), {toTarget.x, 0, toTarget.z}), 15.0f);
    EXPECT_EQ(playing(*c.animator), "Idle");
    EXPECT_TRUE(engine::near(c.object->transform().position(), standing, 1e-3f)) << "on the spot";

    engine::destroy(target);  // lost from sight
    frames(2);
    EXPECT_EQ(c.ai->state, State::alert);
}
