#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/ui/PropBasePanel.h"

namespace engine {
class Transform;
}

class LHandLocation;
class WeaponAttack;

// An older kind of weapon slot that swaps the models in the hands while a pointer rests on it,
// with references of its own: it tells the player controller nothing and plays no switch-in, so
// the game's menus use CheakPropUI instead.
class WeaponUI : public PropBasePanel {
public:
    static constexpr const char* kClassName = "WeaponUI";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Transform> weapon;
    engine::Ref<engine::Transform> weaponInHand;  // the model this slot last put in hand
    engine::Vec3 pos;
    engine::Quat qua;
    engine::Ref<engine::Transform> locator;
    engine::Ref<LHandLocation> IKLHandS;
    engine::Ref<LHandLocation> IKRHandS;
    engine::Ref<engine::Transform> IKRHand;
    engine::Ref<engine::Transform> IKLHand;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::Transform> body;
    engine::Ref<WeaponAttack> attack;
    engine::Ref<engine::Transform> righthand;
    engine::Ref<engine::Transform> lefthand;

    void onStarted() override;
    void EnterAction(const engine::PointerEventData& data) override;
};
