/*
 * Copies an ammunition readout into two labels once a frame, building it from the player's input,
 * the bullet count and the current weapon name.
 */
#include "game/ui/PlayerUIBack.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/AmmoReadout.h"

void PlayerUIBack::describe(engine::ClassBuilder& b) {
    b.field("txtAmmoUI", &PlayerUIBack::txtAmmoUI);
    b.field("txtClipUI", &PlayerUIBack::txtClipUI);
    b.field("input", &PlayerUIBack::input);
    b.field("muzzle", &PlayerUIBack::muzzle);
    b.field("bullet", &PlayerUIBack::bullet);
    b.method("UpdateWeaponStatus", &PlayerUIBack::UpdateWeaponStatus);
}

// The component created last is the one reached through instance.
void PlayerUIBack::onCreated() { instance = this; }

void PlayerUIBack::onFrameStep() { UpdateWeaponStatus(); }

void PlayerUIBack::UpdateWeaponStatus() {
    // Both labels take their text from one readout, so reserve and clip come from the same
    // refresh.
    const AmmoReadout shown = AmmoReadout::inHand(*this, input, bullet, currentweaponName);
    engine::need(*this, txtAmmoUI, "txtAmmoUI").text = shown.reserve;
    engine::need(*this, txtClipUI, "txtClipUI").text = shown.clip;
}
