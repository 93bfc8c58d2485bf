#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A perspective camera looking along its object's forward direction over the whole screen.
class Camera : public Component {
public:
    static constexpr const char* kClassName = "Camera";
    static constexpr const char* kMainTag = "MainCamera";
    static void describe(ClassBuilder& b);

    // The first enabled camera on an active object tagged "MainCamera", or nullptr. It costs a look
    // at each camera, never a walk over the objects.
    static Camera* main();

    // Joins the render system, which culls renderers against every enabled camera.
    void onCreated() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Whether renderers hidden behind others are left out; a record for the renderer, which does
    // not cull by occlusion yet.
    bool useOcclusionCulling = true;

    float aspect() const;
    // From the camera through a screen point (pixels); the ray starts on the near plane.
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Pixels from the bottom-left corner; z is the distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    // The world point at screen (x, y) pixels and distance z in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
};

}  // namespace engine
