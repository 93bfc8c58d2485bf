/*
 * A collider with one setting of its own, a unit box until written; each write to it is counted.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr const char* kClassName = "BoxCollider";
    static void describe(ClassBuilder& b);

    ColliderSetting<Vec3> size = Vec3::one();

    ColliderShape shape() const override;
};

}  // namespace engine
