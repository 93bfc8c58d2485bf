#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with hemispherical ends along one local axis; a height below twice the radius makes a
// sphere. The radius scales by the larger of the two other axes of the lossy scale.
class CapsuleCollider : public Collider {
public:
    static constexpr const char* kClassName = "CapsuleCollider";
    static void describe(ClassBuilder& b);

    ColliderSetting<float> radius = 0.5f;
    ColliderSetting<float> height = 2.0f;  // end to end
    ColliderSetting<int> direction = 1;    // 0 X, 1 Y, 2 Z

    ColliderShape shape() const override;
};

}  // namespace engine
