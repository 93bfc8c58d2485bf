#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the lossy scale.
class SphereCollider : public Collider {
public:
    static constexpr const char* kClassName = "SphereCollider";
    static void describe(ClassBuilder& b);

    ColliderSetting<float> radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace engine
