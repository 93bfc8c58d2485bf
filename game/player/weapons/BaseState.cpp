#include "game/player/weapons/BaseState.h"

#include "engine/animation/Animator.h"

BaseState::BaseState(engine::Ref<engine::Animator> animator, engine::Ref<engine::SceneObject> weapon,
                     engine::Ref<engine::Transform> restPoint, engine::Ref<engine::Transform> aimPoint)
    : ani(std::move(animator)),
      rightContol(std::move(weapon)),
      normalPos(std::move(restPoint)),
      firePos(std::move(aimPoint)) {}

void BaseState::MoveWeaponTo(const engine::Ref<engine::Transform>& point) const {
    engine::SceneObject* weapon = rightContol.get();
    engine::Transform* target = point.get();
    if (!weapon || !target) return;
    engine::Transform& t = weapon->transform();
    t.setParent(target, false);
    t.setLocalPosition(engine::Vec3::zero());
    t.setLocalEulerAngles(engine::Vec3::zero());
}

void BaseState::SetTrigger(std::string_view name) const {
    if (engine::Animator* animator = ani.get()) animator->setTrigger(name);
}

void BaseState::SetBool(std::string_view name, bool value) const {
    if (engine::Animator* animator = ani.get()) animator->setBool(name, value);
}

engine::PlayingState BaseState::LayerState(int layer) const {
    const engine::Animator* animator = ani.get();
    if (!animator) return {};
    return animator->currentState(layer);
}

bool BaseState::LayerReached(int layer, std::string_view stateName, float normalizedTime) const {
    const engine::PlayingState state = LayerState(layer);
    return state.isName(stateName) && state.normalizedTime >= normalizedTime;
}
