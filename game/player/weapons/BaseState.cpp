/*
 * Gives concrete weapon states their shared tools: moving the weapon between points, driving the
 * hand animator and asking how far an animation has come. Links are looked up at each use, on
 * behalf of the owning component, so a state can be built before they are all set.
 */
#include "game/player/weapons/BaseState.h"

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Link.h"

BaseState::BaseState(const engine::Component& owner, engine::Ref<engine::Animator> animator,
                     engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Transform> restPoint,
                     engine::Ref<engine::Transform> aimPoint)
    : ani(std::move(animator)),
      rightContol(std::move(weapon)),
      normalPos(std::move(restPoint)),
      firePos(std::move(aimPoint)),
      owner_(owner) {}

void BaseState::MoveWeaponTo(const engine::Ref<engine::Transform>& point, const char* field) const {
    engine::Transform& target = engine::need(owner_, point, field);
    // Both links are resolved before anything changes, so a missing one leaves the weapon where it
    // was.
    engine::Transform& t = engine::need(owner_, rightContol, "rightControl").transform();
    t.setParent(&target, false);
    // Local values are relative to the parent, so they are cleared only after the new parent is
    // set.
    t.setLocalPosition(engine::Vec3::zero());
    t.setLocalEulerAngles(engine::Vec3::zero());
}

engine::Animator& BaseState::animator() const { return engine::need(owner_, ani, "ani"); }

void BaseState::SetTrigger(std::string_view name) const { animator().setTrigger(name); }

void BaseState::SetBool(std::string_view name, bool value) const { animator().setBool(name, value); }

engine::PlayingState BaseState::LayerState(int layer) const { return animator().currentState(layer); }

bool BaseState::LayerReached(int layer, std::string_view stateName, float normalizedTime) const {
    const engine::PlayingState state = LayerState(layer);
    // The name must match too: asked for 0.9, the named state at 0.95 passes, while another state
    // at 0.95 does not.
    return state.isName(stateName) && state.normalizedTime >= normalizedTime;
}
