/*
 * Takes a menu slot from pointer release to weapon in hand. onStarted copies the rack and hand
 * links from the player controller and registers the release listener. ChangeWeapon finds the
 * model in the rack, and equip swaps it with the held one, working on this slot's own copies until
 * ReOverlapInputt2Data writes them to the player. BuyProp follows on the same release and decides
 * whether the unlock tip opens.
 */
#include "game/ui/CheakPropUI.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/render/Crosshair.h"
#include "game/framework/UIMgr.h"
#include "game/player/InputT2.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/Shop.h"
#include "game/ui/TapwellControlsCanvasPanel.h"
#include "game/ui/UnLockerTipsPanel.h"
#include "game/ui/WeaponHands.h"

namespace {

constexpr const char* kRotaryGun = "MultipleMachineGun";
constexpr const char* kGrenade = "Grenade";

}  // namespace

void CheakPropUI::describe(engine::ClassBuilder& b) {
    PropBasePanel::describe(b);
    b.field("righthand", &CheakPropUI::righthand);
    b.field("lefthand", &CheakPropUI::lefthand);
}

void CheakPropUI::onStarted() {
    const InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    // These copies are later written back by ReOverlapInputt2Data, so they must be filled before
    // the first equip.
    weapon = player.weapon;
    IKLHand = player.IKLHand;
    IKRHand = player.IKRHand;
    pos = player.pos;
    qua = player.qua;
    IKLHandS = engine::need(*this, IKLHand, "IKLHand").object().getComponent<LHandLocation>();
    IKRHandS = engine::need(*this, IKRHand, "IKRHand").object().getComponent<LHandLocation>();
    const engine::Ref<CheakPropUI> self = *this;
    UIMgr::instance().AddUiEventListener(object(), engine::PointerEventType::Up, [self](const engine::PointerEventData&) {
        // ChangeWeapon must run first: it sets the SelectWeapon that BuyProp tests.
        self->ChangeWeapon(self->object().name());
        self->BuyProp();
    });
}

void CheakPropUI::ChangeWeapon(const std::string& weaponName) {
    // Recorded before the search, so the choice changes even when nothing gets equipped.
    SelectWeapon = weaponName;
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    // A copy: equipping moves models in and out of the rack.
    const std::vector<engine::Transform*> models = engine::need(*this, weapon, "weapon").children();
    for (engine::Transform* model : models) {
        const std::string& name = model->object().name();
        // Ends the whole search, leaving the weapon in hand untouched.
        if (name == kGrenade && SelectWeapon == kGrenade && engine::preferences().getInt(kGrenade) < 1) return;
        // An unowned match is passed over like any other name; the loop then runs out, and BuyProp
        // may offer the item instead.
        if (name != SelectWeapon || !Shop::Owned(name)) continue;
        equip(player, *model);
        return;
    }
}

void CheakPropUI::equip(InputT2& player, engine::Transform& model) {
    engine::Transform& inHand = engine::need(*this, player.weaponInHand, "weaponInHand");
    // The old weapon goes back while player.weaponInHand still refers to it; the inHand reference
    // stays usable for the steps below.
    putBack(player, inHand);
    locator = WeaponHands::Locator(model, locator);
    WeaponHands::FollowGrip(model.object(), locator, engine::need(*this, IKLHandS, "IKLHandS"),
                            engine::need(*this, IKRHandS, "IKRHandS"));
    // Read before TakeInHand, so that pos and qua hold the pose in the rack and not the one in
    // hand.
    pos = model.localPosition();
    qua = model.localRotation();
    // Either side of the swap counts: inHand is the weapon being put away, and the slot's own name
    // stands for the one coming in.
    if (inHand.object().name() == kRotaryGun || object().name() == kRotaryGun) {
        // Weapons whose family has no state machine yet switch without one.
        if (IChangeState* away = IChangeState::FindOn(inHand.object())) away->ChangeWeaponNull();
    }
    engine::Transform& rightHand = engine::need(*this, player.rightAni, "rightAni").transform();
    // A hand still parented to a grip locator would move with that weapon, so it is detached and
    // its local pose reset before the new weapon is taken.
    if (rightHand.parent() && rightHand.parent()->object().name() == WeaponHands::kLocatorName) {
        rightHand.setParent(nullptr);
        rightHand.setLocalPosition({});
        rightHand.setLocalRotation(engine::Quat::identity());
    }
    player.weaponInHand = model;
    WeaponHands::TakeInHand(model, player.BackWeaponPos(model.object().name()),
                            player.BackWeaponRot(model.object().name()), engine::need(*this, IKLHand, "IKLHand"),
                            engine::need(*this, IKRHand, "IKRHand"), engine::need(*this, righthand, "righthand"),
                            engine::need(*this, lefthand, "lefthand"));
    // A melee weapon keeps the attack links the player has.
    body = player.body;
    muzzle = player.muzzle;
    attack = player.attack;
    WeaponHands::FindCore(*this, model, body, muzzle, attack);
    audManager = model.object().getComponentInChildren<AudioManager>();
    // Done before switchIn, so the player already holds the new weapon's links when its state
    // machine starts.
    ReOverlapInputt2Data();
    switchIn(model.object());
    // Models without a Muzzle child leave the player's hitForce as it was.
    if (const engine::Transform* core = model.findChild("Muzzle")) {
        player.hitForce = engine::need(*this, core->object().getComponent<WeaponAttack>(), "Muzzle's WeaponAttack").hitForce;
    }
    // Reached only through an equip, so a refused choice leaves the menu open and the time scale
    // as it was.
    engine::need(*this, player.UIWeapon, "UIWeapon").object().setActive(false);
    engine::time().setScale(1.0f);
    InputT2::isOpenUI = false;
}

void CheakPropUI::putBack(const InputT2& player, engine::Transform& inHand) const {
    // Parenting comes before the pose, because the position and rotation looked up by name are
    // local to the rack.
    inHand.setParent(&engine::need(*this, weapon, "weapon"), false);
    inHand.setLocalPosition(player.BackWeaponPos(inHand.object().name()));
    inHand.setLocalRotation(player.BackWeaponRot(inHand.object().name()));
}

// The weapon's state machine plays its switch-in; the aiming marks (the touch panel's and the one
// the engine draws) show for every firearm, the rotary gun too, and hide for a melee weapon.
void CheakPropUI::switchIn(const engine::SceneObject& model) {
    // Weapons whose family has no state machine yet switch in without one, by their tag.
    IChangeState* states = IChangeState::FindOn(model);
    if (states) states->ChangeWeapon();
    // Without a state machine the tag decides, and a model not tagged Melee counts as a firearm.
    const bool firearm = states ? states->WeaponType() == E_WeaponType::ThrermalWeapon : !model.hasTag("Melee");
    TapwellControlsCanvasPanel::ShowCrossHair(firearm);
    engine::Crosshair::setWanted(firearm);
}

// Overwrites the player's fields wholesale, so this slot's copies must be current when it runs.
// weaponInHand is not among them; equip sets that directly.
void CheakPropUI::ReOverlapInputt2Data() {
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    player.SelectWeapon = SelectWeapon;
    player.weapon = weapon;
    player.pos = pos;
    player.qua = qua;
    player.locator = locator;
    player.IKRHand = IKRHand;
    player.IKLHand = IKLHand;
    player.righthand = righthand;
    player.lefthand = lefthand;
    player.body = body;
    player.muzzle = muzzle;
    player.attack = attack;
    player.audManager = audManager;
}

void CheakPropUI::BuyProp() {
    const std::string& name = object().name();
    // A consumable can be bought again while owned. On a pointer release SelectWeapon equals this
    // slot's name, as ChangeWeapon has just set it.
    if (Shop::Owned(name) && !Shop::IsConsumable(SelectWeapon)) return;
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    // Set before the tip opens, since GetEXP builds its question from an InputT2's SelectWeapon.
    player.SelectWeapon = name;
    if (Shop::OpensTip(name)) UnLockerTipsPanel::Open(*this, player);
}
