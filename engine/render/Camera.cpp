/*
 * Converts between screen pixels and the world for a perspective camera and registers the camera
 * with the render system. The conversions share viewSlope, and they read the screen size at each
 * call, so results follow a change of size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::describe(ClassBuilder& b) {
    b.field("fieldOfView", &Camera::fieldOfView);
    b.field("nearClip", &Camera::nearClip);
    b.field("farClip", &Camera::farClip);
    b.field("useOcclusionCulling", &Camera::useOcclusionCulling);
}

Camera* Camera::main() {
    return findComponent<Camera>([](const Camera& camera) { return camera.enabled() && camera.object().hasTag(kMainTag); });
}

void Camera::onCreated() { runtime().service<RenderSystem>().track(*this); }

// Casting before the division keeps the fraction; whole numbers would turn 16 / 9 into 1.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

namespace {

// Half extents of the view at distance 1.
Vec2 viewSlope(const Camera& camera) {
    // A field of view of 60 degrees gives tan(30°) = 0.577, and an aspect of 16:9 makes the half
    // width 1.026.
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * mathf::kDegToRad);
    return {halfHeight * camera.aspect(), halfHeight};
}

// Screen pixels to [-1, 1] on both axes.
Vec2 toNormalized(Vec2 screenPoint) {
    return {screenPoint.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
            screenPoint.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f};
}

}  // namespace

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    const Vec2 n = toNormalized(screenPoint);
    const Vec2 slope = viewSlope(*this);
    const Vec3 local = normalized(Vec3{n.x * slope.x, n.y * slope.y, 1.0f});
    const Transform& t = transform();
    const Vec3 direction = t.transformDirection(local);
    // local.z is the cosine of the angle to the forward axis, so dividing by it puts the start on
    // the near plane: with nearClip 0.3 and local.z 0.5 the ray starts 0.6 along.
    return {t.position() + direction * (nearClip / local.z), direction};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    const Vec3 local = inverse(t.rotation()) * (worldPoint - t.position());
    // A point level with the camera has no projection, so zeros are returned before the divisions
    // by z.
    if (local.z == 0.0f) return {0.0f, 0.0f, 0.0f};
    const Vec2 slope = viewSlope(*this);
    const float nx = local.x / (local.z * slope.x);
    const float ny = local.y / (local.z * slope.y);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ny + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint) const {
    const Vec2 n = toNormalized({screenPoint.x, screenPoint.y});
    const Vec2 slope = viewSlope(*this);
    // Offsets grow in step with the distance, so a z of 0 gives the camera's own position.
    const Vec3 local{n.x * slope.x * screenPoint.z, n.y * slope.y * screenPoint.z, screenPoint.z};
    return transform().transformPoint(local);
}

}  // namespace engine
