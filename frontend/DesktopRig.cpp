/*
 * Turns look input and an aim point into head and hand poses, written both to the scene's
 * transforms and to the event list. look() and aim() only store their input; update() attaches to
 * the current main camera, applies the look, carries the hands along and then aims the right one.
 * Poses are local to the head's parent, so the rig can move without disturbing them.
 */
#include "frontend/DesktopRig.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/LocomotionProvider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace frontend {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

void DesktopRig::look(engine::Vec2 degrees) {
    pendingLook_.x += degrees.x;
    pendingLook_.y += degrees.y;
}

// Does its work only when the main camera changes, including to none. The hand offsets are
// measured here, before update() turns the head, so they keep the arrangement the scene started
// with.
void DesktopRig::attach() {
    engine::Camera* camera = engine::Camera::main();
    Transform* head = camera ? &camera->transform() : nullptr;
    if (head == head_.get()) return;
    head_ = head ? engine::Ref<Transform>(head) : engine::Ref<Transform>();
    space_ = head && head->parent() ? engine::Ref<Transform>(head->parent()) : engine::Ref<Transform>();
    leftHand_ = space_ ? engine::Ref<Transform>(space_->findChild(kLeftHandName)) : engine::Ref<Transform>();
    rightHand_ = space_ ? engine::Ref<Transform>(space_->findChild(kRightHandName)) : engine::Ref<Transform>();
    engine::input().setTrackingSpace(space_);
    leftOffset_ = offsetFromHead(leftHand_);
    rightOffset_ = offsetFromHead(rightHand_);
    if (head) {
        const Vec3 euler = head->localEulerAngles();
        yaw_ = euler.y;
        // The clamp in update() works around zero, so an angle above 180 is brought below it: 350
        // becomes -10.
        pitch_ = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
        ensureLocomotion(*head);
    }
}

// Undoing the head's rotation makes the offset independent of where the head looked; carryHand()
// applies the new rotation to it. A missing head or hand gives a zero offset.
Vec3 DesktopRig::offsetFromHead(const engine::Ref<Transform>& hand) const {
    const Transform* head = head_.get();
    if (!head || !hand) return {};
    return engine::inverse(head->localRotation()) * (hand->localPosition() - head->localPosition());
}

void DesktopRig::carryHand(Transform* hand, Vec3 offset, Quat headRotation) const {
    if (hand) hand->setLocalPosition(head_->localPosition() + headRotation * offset);
}

// An existing provider is left as it is. Otherwise the new one goes on the nearest object tagged
// kRigTag, climbing from the head itself, or on the root if none has the tag.
void DesktopRig::ensureLocomotion(Transform& head) {
    if (engine::findComponent<engine::LocomotionProvider>()) return;
    Transform* rig = &head.root();
    for (Transform* t = &head; t; t = t->parent()) {
        if (t->object().tag() == kRigTag) {
            rig = t;
            break;
        }
    }
    auto& provider = rig->object().addComponent<engine::LocomotionProvider>();
    provider.turnMode = engine::LocomotionProvider::TurnMode::Continuous;
    provider.head = head;
}

// Reports the position carryHand() has just set, so it must run after it. A missing hand adds no
// event.
void DesktopRig::driveHand(Transform* hand, engine::HandNode node, Quat rotation,
                           std::vector<engine::InputEvent>& events) const {
    if (!hand) return;
    hand->setLocalRotation(rotation);
    events.emplace_back(engine::PoseEvent{node, hand->localPosition(), rotation, true});
}

Vec3 DesktopRig::aimTarget(const engine::Camera& camera) const {
    const engine::UIHit ui = engine::eventSystem().raycastScreenPoint(aim_);
    if (ui.worldPosition) return *ui.worldPosition;
    const engine::Ray view = camera.screenPointToRay(aim_);
    engine::RayHit hit;
    const bool solid = engine::raycast(view.origin, view.direction, kAimReach, hit, engine::kAllLayers,
                                       engine::TriggerHits::Ignore);
    // A hit at 0.2 is pushed out to 1, one at 50 stays, and no hit gives a point at 10. UI hits
    // return above without this limit.
    return view.origin + view.direction * (solid ? std::max(hit.distance, kNearestAim) : kAimDistance);
}

void DesktopRig::update(std::vector<engine::InputEvent>& events) {
    attach();
    Transform* head = head_.get();
    if (!head) return;
    yaw_ += pendingLook_.x;
    // Only pitch is limited: 80 plus 20 stops at 85, while yaw may run past 360.
    pitch_ = std::clamp(pitch_ + pendingLook_.y, -kPitchLimit, kPitchLimit);
    pendingLook_ = {};
    const Quat headRotation = Quat::fromEuler(pitch_, yaw_, 0.0f);
    // The head turns before the aiming below, as the aim ray comes from the camera on this same
    // object.
    head->setLocalRotation(headRotation);
    events.emplace_back(engine::PoseEvent{engine::HandNode::Head, head->localPosition(), headRotation, true});

    carryHand(leftHand_.get(), leftOffset_, headRotation);
    carryHand(rightHand_.get(), rightOffset_, headRotation);

    Quat aimRotation = headRotation;
    const engine::Camera* camera = head->object().getComponent<engine::Camera>();
    Transform* rightHand = rightHand_.get();
    // Until aim() is first called, the right hand looks where the head does.
    if (aiming_ && camera && rightHand) {
        // Toward what the aim point shows, so the hand's ray meets what the player sees there.
        const Vec3 world = aimTarget(*camera) - rightHand->position();
        const Transform* space = space_.get();
        // The hand's rotation is set locally, so the world direction is first turned into tracking
        // space.
        aimRotation = Quat::facing(space ? space->inverseTransformDirection(world) : world);
    }
    driveHand(rightHand_.get(), engine::HandNode::Right, aimRotation, events);
    driveHand(leftHand_.get(), engine::HandNode::Left, headRotation, events);
}

}  // namespace frontend
