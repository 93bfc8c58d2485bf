/*
 * Writes the ammunition of the weapon in hand into two 3D texts in every frame step. AmmoReadout
 * works out both strings, and this class only passes it the links and the count.
 */
#include "game/ui/WeaponClipUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/Text3D.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/AmmoReadout.h"

void WeaponClipUI::describe(engine::ClassBuilder& b) {
    b.field("ammoUI", &WeaponClipUI::ammoUI);
    b.field("clipUI", &WeaponClipUI::clipUI);
    b.field("input", &WeaponClipUI::input);
    b.field("muzzle", &WeaponClipUI::muzzle);
    b.field("bullet", &WeaponClipUI::bullet);
    b.method("UpdateWeaponStatus", &WeaponClipUI::UpdateWeaponStatus);
}

// The display created last is the one Instance() returns.
void WeaponClipUI::onCreated() { instance = this; }

void WeaponClipUI::onFrameStep() { UpdateWeaponStatus(); }

void WeaponClipUI::UpdateWeaponStatus() {
    // Both texts come from one readout, so reserve and clip always belong to the same moment.
    const AmmoReadout shown = AmmoReadout::inHand(*this, input, bullet, currentweaponName);
    engine::need(*this, ammoUI, "ammoUI").text = shown.reserve;
    engine::need(*this, clipUI, "clipUI").text = shown.clip;
}
