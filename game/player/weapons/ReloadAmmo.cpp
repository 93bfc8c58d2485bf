/*
 * Starts reloads by hand contact or input action and plays the sound that follows. Both starts go
 * through handReload, which calls the controller's Reload and arms isload; a later contact with
 * reloadLocal disarms it, so one arming gives at most one sound. Melee weapons are turned away at
 * both steps.
 */
#include "game/player/weapons/ReloadAmmo.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/InputT2.h"

namespace {

bool isMelee(const std::string& weapon) {
    return weapon == "JungleKing" || weapon == "KUKRI" || weapon == "RTAK2" || weapon == "TacticalAXE";
}

}  // namespace

void ReloadAmmo::describe(engine::ClassBuilder& b) {
    b.field("inputScript", &ReloadAmmo::inputScript);
    b.field("au", &ReloadAmmo::au);
    b.field("isload", &ReloadAmmo::isload);
}

void ReloadAmmo::onStarted() {
    au = object().getComponent<engine::AudioSource>();
    reloadAction_ = engine::ActionBinding(engine::need(*this, inputScript, "inputScript").reload,
                                          engine::ActionPhase::Started, [this](const engine::ActionContext&) {
                                              // The callback tests the component's state itself,
                                              // so the action does nothing while the component is
                                              // inactive or disabled.
                                              if (activeAndEnabled()) handReload();
                                          });
}

// Keyed on the weapon in hand: the menu's last choice may name another item.
bool ReloadAmmo::meleeInHand() const {
    const InputT2& player = engine::need(*this, inputScript, "inputScript");
    return isMelee(engine::need(*this, player.weaponInHand, "inputScript.weaponInHand").object().name());
}

void ReloadAmmo::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name == "IK_Rhand") {
        handReload();
        return;
    }
    // The weapon in hand is looked up last, so unrelated colliders do not need one to be set.
    if (name != "reloadLocal" || !isload || meleeInHand()) return;
    const InputT2& player = engine::need(*this, inputScript, "inputScript");
    // Returning here keeps isload set, so a later contact can still play the sound.
    if (!player.isReloadState || !player.IsPic) return;
    // Up to kQuietSeconds the sound is skipped, but isload is cleared all the same.
    if (engine::time().sinceStart() > kQuietSeconds) engine::need(*this, au, "au").play();
    isload = false;
}

void ReloadAmmo::handReload() {
    if (meleeInHand()) return;
    engine::need(*this, inputScript, "inputScript").Reload();
    isload = true;
}
