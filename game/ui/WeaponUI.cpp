/*
 * Swaps the weapon in hand when a pointer enters this slot. The slot object's name selects both
 * the model under the rack and the item whose ownership is checked. `pos` and `qua` hold the local
 * pose of the current weaponInHand, so that the next swap can put it back.
 */
#include "game/ui/WeaponUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/Shop.h"
#include "game/ui/WeaponHands.h"

void WeaponUI::describe(engine::ClassBuilder& b) {
    PropBasePanel::describe(b);
    b.field("weapon", &WeaponUI::weapon);
    b.field("weaponInHand", &WeaponUI::weaponInHand);
    b.field("IKLHandS", &WeaponUI::IKLHandS);
    b.field("IKRHandS", &WeaponUI::IKRHandS);
    b.field("IKRHand", &WeaponUI::IKRHand);
    b.field("IKLHand", &WeaponUI::IKLHand);
    b.field("muzzle", &WeaponUI::muzzle);
    b.field("body", &WeaponUI::body);
    b.field("righthand", &WeaponUI::righthand);
    b.field("lefthand", &WeaponUI::lefthand);
}

void WeaponUI::onStarted() {
    const engine::Transform& inHand = engine::need(*this, weaponInHand, "weaponInHand");
    // The first swap needs a pose to put the starting weapon back with, so it is recorded before
    // any pointer enters.
    pos = inHand.localPosition();
    qua = inHand.localRotation();
    attack = engine::need(*this, muzzle, "muzzle").object().getComponent<WeaponAttack>();
}

void WeaponUI::EnterAction(const engine::PointerEventData& data) {
    // The base panel's reaction runs even when no swap follows.
    PropBasePanel::EnterAction(data);
    engine::Transform& rack = engine::need(*this, weapon, "weapon");
    engine::Transform* model = rack.findChild(object().name());
    if (!model || !Shop::Owned(object().name())) return;
    engine::Transform& away = engine::need(*this, weaponInHand, "weaponInHand");
    // The old weapon goes back before `pos` and `qua` are overwritten below; in the other order it
    // would take the new model's pose.
    away.setParent(&rack, false);
    away.setLocalPosition(pos);
    away.setLocalRotation(qua);
    // The present locator is passed as the fallback, so a model without a marker keeps the
    // previous one.
    locator = WeaponHands::Locator(*model, locator);
    WeaponHands::FollowGrip(model->object(), locator, engine::need(*this, IKLHandS, "IKLHandS"),
                            engine::need(*this, IKRHandS, "IKRHandS"));
    // Read while the model still hangs on the rack. The same numbers then serve as its pose under
    // the hand target and, at the next swap, as its place on the rack.
    pos = model->localPosition();
    qua = model->localRotation();
    weaponInHand = model;
    WeaponHands::TakeInHand(*model, pos, qua, engine::need(*this, IKLHand, "IKLHand"),
                            engine::need(*this, IKRHand, "IKRHand"), engine::need(*this, righthand, "righthand"),
                            engine::need(*this, lefthand, "lefthand"));
    WeaponHands::FindCore(*this, *model, body, muzzle, attack);
}

