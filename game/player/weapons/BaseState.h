#pragma once

#include <string_view>

#include "engine/animation/PlayingState.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

// One state of a weapon state machine: what happens to the hand animator and the weapon object
// on entering, leaving and in every frame of the state. Every step tolerates scene references
// that were never set: what it cannot reach it leaves alone.
class BaseState {
public:
    engine::Ref<engine::Animator> ani;             // the hand animator that plays this weapon
    engine::Ref<engine::SceneObject> rightContol;  // the weapon object moved between the points
    engine::Ref<engine::Transform> normalPos;      // rest point (weapon lowered)
    engine::Ref<engine::Transform> firePos;        // aiming point (weapon raised)

    BaseState(engine::Ref<engine::Animator> animator, engine::Ref<engine::SceneObject> weapon,
              engine::Ref<engine::Transform> restPoint, engine::Ref<engine::Transform> aimPoint);
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate() = 0;

protected:
    // Makes the weapon a child of the point with zero local position and rotation.
    void MoveWeaponTo(const engine::Ref<engine::Transform>& point) const;
    void SetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) const;
    // What the layer plays; an empty state when there is no animator or no such layer.
    engine::PlayingState LayerState(int layer) const;
    bool LayerReached(int layer, std::string_view stateName, float normalizedTime) const;
};
