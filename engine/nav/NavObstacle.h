#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

enum class NavObstacleShape { Box = 0, Cylinder = 1 };

// A moving obstacle that carves a hole into the navigation mesh while it is enabled (grown by the
// agent radius of the bake, so agents keep their distance). Upright: only its rotation about the
// vertical axis counts. The hole follows when the object moves more than moveThreshold or turns;
// disabling or destroying it reopens the mesh. Without carve it is only a record.
class NavObstacle : public Component {
public:
    static constexpr const char* kClassName = "NavObstacle";
    static void describe(ClassBuilder& b);

    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center;              // in the object's local space
    Vec3 size = Vec3::one();  // box, before the object's scale
    float radius = 0.5f;      // cylinder
    float height = 2.0f;      // cylinder
    bool carve = true;
    float moveThreshold = 0.05f;

    void onEnabled() override;
    void onDisabled() override;
    ~NavObstacle() override;

private:
    bool registered_ = false;
};

}  // namespace engine
