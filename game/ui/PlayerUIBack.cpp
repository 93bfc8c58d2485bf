#include "game/ui/PlayerUIBack.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/GameManager.h"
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

void PlayerUIBack::onCreated() { instance = this; }

void PlayerUIBack::onFrameStep() { UpdateWeaponStatus(); }

void PlayerUIBack::UpdateWeaponStatus() {
    const InputT2& player = engine::need(*this, engine::need(*this, GameManager::Instance, "GameManager::Instance").inputT2,
                                         "GameManager::Instance.inputT2");
    currentweaponName = engine::need(*this, player.weaponInHand, "inputT2.weaponInHand").object().name();
    const AmmoReadout shown =
        AmmoReadout::of(currentweaponName, engine::need(*this, input, "input").isMelee, bullet);
    engine::need(*this, txtAmmoUI, "txtAmmoUI").text = shown.reserve;
    engine::need(*this, txtClipUI, "txtClipUI").text = shown.clip;
}
