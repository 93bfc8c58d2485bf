/*
 * Checks how long a hit reaction holds a creature and which state follows it. For each case a new
 * creature gets the reaction in its hit slot, is hit, and is stepped frame by frame until it
 * leaves the hit state; the frame count and the resulting state are then compared with the table.
 */
#include <gtest/gtest.h>

#include "game/enemies/ai/HitReactionBehaviour.h"
#include "tests/game/enemies/ai/AICreatures.h"

using State = VigilAI::State;

namespace {

class HitReactionBehaviourTest : public aitest::AIOnAFloorTest {};

}  // namespace

TEST_F(HitReactionBehaviourTest, EachHitPlaysTheReactionAfreshThenTheCreatureAttacksWhatItHoldsOrTurnsAlert) {
    struct Case {
        const char* what;
        bool holdsTarget;
        int secondHitAt;  // frames after the first; 0 for none
        int backAt;       // frames after the first hit
        State after;
    };
    // The reaction lasts half a second: 32 frames.
    const Case cases[] = {
        {"holding a target", true, 0, 32, State::attack},
        {"holding none", false, 0, 32, State::alert},
        {"hit again on the way", false, 20, 52, State::alert},
    };
    // A second hit restarts the reaction: struck again at frame 20, the creature is back at 20 +
    // 32 = 52.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        aitest::Creature c = creature({.everySlot = true});
        auto& reaction = c.object->addComponent<VigilAISpace::HitReactionBehaviour>();
        reaction.setEnabled(false);
        reaction.hitAnim = "Hit";
        reaction.duration = 0.5f;
        c.ai->hitStateBehaviour = &reaction;
        frames(1);
        engine::SceneObject& target = engine::createObject("Target");
        // The target exists in every case, so holding it is the only difference.
        if (k.holdsTarget) c.ai->enemyToAttack = &target;

        c.ai->Hit();
        int frame = 0;
        for (; frame < 100 && c.ai->state == State::hit; ++frame) {
            // The check on frame keeps a secondHitAt of 0, meaning none, from matching the first
            // pass.
            if (frame == k.secondHitAt && frame > 0) c.ai->Hit();
            frames(1);
            // The final frame already leaves the hit state, so the animation is not checked there.
            if (frame < k.backAt - 1) {
                EXPECT_EQ(playing(*c.animator), "Hit") << frame;
            }
        }
        EXPECT_EQ(frame, k.backAt);
        EXPECT_EQ(c.ai->state, k.after);
        EXPECT_FALSE(c.ai->hitProps.hitRegister) << "the hit was played";
        EXPECT_FALSE(reaction.enabled());
    }
}
