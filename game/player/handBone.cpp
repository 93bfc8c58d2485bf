/*
 * Sets the local rotation of two linked hand transforms once at start. The quarter turn replaces
 * the rotation they had and does not add to it, so both links must be set by then.
 */
#include "game/player/handBone.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"

void handBone::describe(engine::ClassBuilder& b) {
    b.field("hand_l", &handBone::hand_l);
    b.field("hand_r", &handBone::hand_r);
}

void handBone::onStarted() {
    const engine::Quat quarterTurn = engine::Quat::fromAxisAngle({1.0f, 0.0f, 0.0f}, 90.0f);
    engine::need(*this, hand_l, "hand_l").setLocalRotation(quarterTurn);
    engine::need(*this, hand_r, "hand_r").setLocalRotation(quarterTurn);
}
