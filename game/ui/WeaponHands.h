#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

class LHandLocation;
class WeaponAttack;

// How the weapon menu's slots put a weapon model into the player's hands.
class WeaponHands {
public:
    static constexpr const char* kLocatorName = "LHand_Locator";

    // The model's grip for the other hand: its last child named "LHand_Locator", else `current`.
    static engine::Ref<engine::Transform> Locator(const engine::Transform& model,
                                                  const engine::Ref<engine::Transform>& current);
    // The rotary gun (tagged "Gatling") is gripped by the right hand target, the pistol and the
    // melee weapons by neither, every other weapon by the left one.
    static void FollowGrip(const engine::SceneObject& model, const engine::Ref<engine::Transform>& locator,
                           LHandLocation& left, LHandLocation& right);
    // The hand targets go under their parents (IKLHand under righthand, IKRHand under lefthand),
    // then the model under its target, the left one for the rotary gun, at that local pose.
    static void TakeInHand(engine::Transform& model, engine::Vec3 position, engine::Quat rotation,
                           engine::Transform& IKLHand, engine::Transform& IKRHand, engine::Transform& righthand,
                           engine::Transform& lefthand);
    // The model's attack core: the grenade's on its "Body", any other weapon's on its "Muzzle". A
    // melee weapon has none and leaves the links as they were.
    static void FindCore(const engine::Component& owner, const engine::Transform& model,
                         engine::Ref<engine::Transform>& body, engine::Ref<engine::Transform>& muzzle,
                         engine::Ref<WeaponAttack>& attack);
};
