#pragma once

#include <string_view>

#include "engine/animation/PlayingState.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Component;
}  // namespace engine

// One state of a weapon state machine: what happens to the hand animator and the weapon object
// on entering, leaving and in every frame of the state. The links are the owner's (the weapon's
// state component): a missing one ends the owner's step, logged under the owner's field.
class BaseState {
public:
    engine::Ref<engine::Animator> ani;             // the hand animator that plays this weapon
    engine::Ref<engine::SceneObject> rightContol;  // the weapon object moved between the points
    engine::Ref<engine::Transform> normalPos;      // rest point (weapon lowered)
    engine::Ref<engine::Transform> firePos;        // aiming point (weapon raised)

    BaseState(const engine::Component& owner, engine::Ref<engine::Animator> animator,
              engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Transform> restPoint,
              engine::Ref<engine::Transform> aimPoint);
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate() = 0;

protected:
    // Makes the weapon a child of the point (the owner's field named) with zero local position and rotation.
    void MoveWeaponTo(const engine::Ref<engine::Transform>& point, const char* field) const;
    void SetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) const;
    // What the layer plays; an empty state when there is no such layer.
    engine::PlayingState LayerState(int layer) const;
    bool LayerReached(int layer, std::string_view stateName, float normalizedTime) const;
    engine::Animator& animator() const;

    const engine::Component& owner_;
};
