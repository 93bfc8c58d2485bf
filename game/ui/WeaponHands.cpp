/*
 * Decides from a model's name and tags how it is held and where its attack core sits. The
 * functions keep no state and write only to what the caller passes in. A weapon change uses them
 * in the order Locator(), FollowGrip(), TakeInHand(), FindCore(), since the grip found first is
 * handed to the second.
 */
#include "game/ui/WeaponHands.h"

#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr const char* kRotaryTag = "Gatling";
constexpr const char* kMeleeTag = "Melee";

}  // namespace

engine::Ref<engine::Transform> WeaponHands::Locator(const engine::Transform& model,
                                                    const engine::Ref<engine::Transform>& current) {
    engine::Ref<engine::Transform> found = current;
    for (engine::Transform* child : model.children()) {
        // Looks at direct children only and does not stop at a match, which is why the last of
        // several wins.
        if (child->object().name() == kLocatorName) found = child;
    }
    return found;
}

void WeaponHands::FollowGrip(const engine::SceneObject& model, const engine::Ref<engine::Transform>& locator,
                             LHandLocation& left, LHandLocation& right) {
    const bool rotary = model.hasTag(kRotaryTag);
    const bool gripless = model.name() == "Pistol" || model.hasTag(kMeleeTag);
    // At most one side is enabled. The disabled side keeps its old lHandLocation, so `enable` must
    // be consulted before that link is used.
    right.enable = rotary;
    left.enable = !rotary && !gripless;
    if (right.enable) right.lHandLocation = locator;
    if (left.enable) left.lHandLocation = locator;
}

void WeaponHands::TakeInHand(engine::Transform& model, engine::Vec3 position, engine::Quat rotation,
                             engine::Transform& IKLHand, engine::Transform& IKRHand, engine::Transform& righthand,
                             engine::Transform& lefthand) {
    IKLHand.setParent(&righthand);
    IKRHand.setParent(&lefthand);
    model.setParent(model.object().hasTag(kRotaryTag) ? &IKLHand : &IKRHand, false);
    // The pose is local, so it is set after the model has its new parent; it is measured from the
    // hand target.
    model.setLocalPosition(position);
    model.setLocalRotation(rotation);
}

void WeaponHands::FindCore(const engine::Component& owner, const engine::Transform& model,
                           engine::Ref<engine::Transform>& body, engine::Ref<engine::Transform>& muzzle,
                           engine::Ref<WeaponAttack>& attack) {
    // The name is tested before the tag. A grenade writes `body` and `attack` and leaves `muzzle`
    // alone; a weapon with a muzzle writes `muzzle` and `attack` and leaves `body` alone.
    if (model.object().name() == "Grenade") {
        body = engine::need(owner, model.findChild("Body"), "the grenade's \"Body\"");
        attack = body->object().getComponent<WeaponAttack>();
    } else if (!model.object().hasTag(kMeleeTag)) {
        muzzle = engine::need(owner, model.findChild("Muzzle"), "the weapon's \"Muzzle\"");
        attack = muzzle->object().getComponent<WeaponAttack>();
    }
}
