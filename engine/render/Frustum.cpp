/*
 * Builds six inward-facing planes from a camera's pose and lens, then tests boxes against them.
 * ofCamera checks its input before any trigonometry and returns nothing on bad values. intersects
 * rejects a box as soon as one plane has it wholly outside, and contains reuses that test with a
 * box of no size.
 */
#include "engine/render/Frustum.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Comparisons with NaN are false, but an infinite far clip would pass them, hence the isfinite
// tests.
bool sensibleLens(const Camera& camera) {
    return std::isfinite(camera.fieldOfView) && camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f &&
           std::isfinite(camera.nearClip) && std::isfinite(camera.farClip) && camera.nearClip > 0.0f &&
           camera.farClip > camera.nearClip;
}

// A plane through the eye with this inward normal in camera space.
Frustum::Plane sidePlane(Vec3 localNormal, Quat rotation, Vec3 eye) {
    const Vec3 normal = rotation * normalized(localNormal);
    // The offset makes the plane's value zero at the eye, where all four side planes meet.
    return {normal, -dot(normal, eye)};
}

}  // namespace

std::optional<Frustum> Frustum::ofCamera(const Camera& camera) {
    const Transform& t = camera.transform();
    const Vec3 eye = t.position();
    const Quat rotation = t.rotation();
    if (!sensibleLens(camera) || !finite(eye) || !finite(rotation)) return std::nullopt;

    // Half the vertical angle gives height per unit of depth: 90 degrees gives 1, so at depth 10
    // the view reaches 10 up and 10 down.
    const float slopeY = std::tan(camera.fieldOfView * 0.5f * mathf::kDegToRad);
    const float slopeX = slopeY * camera.aspect();
    const Vec3 forward = rotation * Vec3::forward();
    Frustum f;
    f.planes_[0] = {forward, -dot(forward, eye) - camera.nearClip};
    f.planes_[1] = {-forward, dot(forward, eye) + camera.farClip};
    // Inside means x + slopeX * z >= 0, so the left edge at depth z is x = -slopeX * z.
    f.planes_[2] = sidePlane({1.0f, 0.0f, slopeX}, rotation, eye);   // left
    f.planes_[3] = sidePlane({-1.0f, 0.0f, slopeX}, rotation, eye);  // right
    f.planes_[4] = sidePlane({0.0f, 1.0f, slopeY}, rotation, eye);   // bottom
    f.planes_[5] = sidePlane({0.0f, -1.0f, slopeY}, rotation, eye);  // top
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    if (!box.isFinite()) return false;
    for (const Plane& p : planes_) {
        // How far the box reaches toward the plane's inside from its centre.
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        // With normal (0, 0, 1), offset -0.3 and a box at the origin reaching 0.5, the sum is 0.2,
        // so the box stays.
        if (dot(p.normal, box.center) + p.offset + std::fabs(reach) < 0.0f) return false;
    }
    return true;
}

bool Frustum::contains(Vec3 point) const { return intersects({point, Vec3::zero()}); }

}  // namespace engine
