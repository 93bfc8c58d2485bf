/*
 * Lets a hand collider use up a pickup: the touch leads through the rig's InputT2 to the weapon in
 * hand, whose clip counter is raised, and then the pickup is destroyed.
 */
#include "game/player/weapons/ClipSupply.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

void ClipSupply::describe(engine::ClassBuilder& b) {
    b.field("increment", &ClipSupply::increment);
    b.field("inputScript", &ClipSupply::inputScript);
    b.field("muzzle", &ClipSupply::muzzle);
}

void ClipSupply::onStarted() {
    engine::SceneObject& rig = engine::need(*this, engine::findObject("XR Origin 01"), "XR Origin 01");
    // Replaces any inputScript link set beforehand.
    inputScript = rig.getComponent<InputT2>();
}

void ClipSupply::onTriggerEnter(engine::Collider& other) {
    const std::string& hand = other.object().name();
    // A destroyed object can still receive touches while its removal is pending; without this
    // check, a second hand could credit the same pickup twice.
    if ((hand != "IK_Rhand" && hand != "IK_Lhand") || object().destroyPending()) return;
    const engine::Transform& inHand = engine::need(*this, engine::need(*this, inputScript, "inputScript").muzzle,
                                                   "inputScript.muzzle");
    WeaponAttack& core = engine::need(*this, inHand.object().getComponent<WeaponAttack>(), "muzzle's WeaponAttack");
    muzzle = &core;
    // Reached only when every link above was found, so a failed lookup leaves the pickup in place.
    // With increment 1, a counter of 2 becomes 3.
    core.currentClip += increment;
    GameTrace::pickup(kClassName);
    engine::destroy(object());
}
