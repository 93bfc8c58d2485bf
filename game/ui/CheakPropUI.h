#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/ui/PropBasePanel.h"

namespace engine {
class Transform;
}

class AudioManager;
class InputT2;
class LHandLocation;
class WeaponAttack;

// A slot of the weapon menu that equips its weapon when it is owned, or opens the unlock tip that
// buys it. Released on by a pointer: the equip first, then the tip.
class CheakPropUI : public PropBasePanel {
public:
    static constexpr const char* kClassName = "CheakPropUI";
    static void describe(engine::ClassBuilder& b);

    std::string SelectWeapon;                   // the name last chosen on this slot
    engine::Ref<engine::Transform> weapon;      // the rack of the weapons not in hand
    engine::Vec3 pos;                           // the local pose of the weapon last equipped, in the rack
    engine::Quat qua;
    engine::Ref<engine::Transform> locator;     // the grip for the other hand of the weapon in hand
    engine::Ref<LHandLocation> IKRHandS;
    engine::Ref<LHandLocation> IKLHandS;
    engine::Ref<engine::Transform> IKLHand;
    engine::Ref<engine::Transform> IKRHand;
    engine::Ref<engine::Transform> righthand;   // where IKLHand goes
    engine::Ref<engine::Transform> lefthand;    // where IKRHand goes
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<WeaponAttack> attack;
    engine::Ref<AudioManager> audManager;

    void onStarted() override;

    // Equips the owned rack model of that name and closes the menu; nothing for an unowned one, a
    // grenade with none in stock, or the weapon already in hand (it is not in the rack).
    void ChangeWeapon(const std::string& weaponName);
    // Hands this slot's state to the player controller.
    void ReOverlapInputt2Data();
    // Opens the unlock tip when this slot's item is for sale.
    void BuyProp();

private:
    void equip(InputT2& player, engine::Transform& model);
    void putBack(const InputT2& player, engine::Transform& inHand) const;
    static void switchIn(const engine::SceneObject& model);
};
