#pragma once

#include <array>
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace engine {

class Camera;

// The six planes around what a perspective camera sees, normals pointing inward.
class Frustum {
public:
    struct Plane {
        Vec3 normal;  // unit length
        float offset = 0.0f;  // dot(normal, p) + offset >= 0 inside
    };

    // Nothing when the camera's field of view, clip distances or pose make no sense.
    static std::optional<Frustum> ofCamera(const Camera& camera);

    // A box partly inside counts. Near the frustum's edges a box just outside may count too;
    // a box with NaN or infinite values never does.
    bool intersects(const Bounds& box) const;
    bool contains(Vec3 point) const;

    const std::array<Plane, 6>& planes() const { return planes_; }

private:
    std::array<Plane, 6> planes_;
};

}  // namespace engine
