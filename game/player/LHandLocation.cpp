/*
 * Late in each frame, hangs its own object under one of two linked transforms with no local
 * offset, so it takes that transform's place and rotation.
 */
#include "game/player/LHandLocation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"

void LHandLocation::describe(engine::ClassBuilder& b) {
    b.field("enable", &LHandLocation::enable);
    b.field("lHandLocation", &LHandLocation::lHandLocation);
    b.field("ikLocation", &LHandLocation::ikLocation);
    b.field("isBack", &LHandLocation::isBack);
}

void LHandLocation::onLateStep() {
    const bool onGrip = !isBack && enable;
    // Only the chosen link is demanded: with isBack true or enable false, lHandLocation may be
    // unset.
    engine::Transform& place = onGrip ? engine::need(*this, lHandLocation, "lHandLocation")
                                      : engine::need(*this, ikLocation, "ikLocation");
    // Reparents only when the choice changes, while the zeroing below runs every frame and removes
    // any offset picked up since.
    if (transform().parent() != &place) transform().setParent(&place, false);
    transform().setLocalPosition({});
    transform().setLocalEulerAngles({});
}
