#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind a moving object. Each late step while emitting it records the object's
// position (once it has moved minVertexDistance from the last point); points older than time
// seconds of scaled time fall away.
class TrailRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "TrailRenderer";
    static void describe(ClassBuilder& b);

    struct Point {
        Vec3 position;
        float age = 0.0f;  // seconds since it was laid
    };

    float time = 5.0f;  // how long a point lasts
    float width = 0.1f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void onLateStep() override;

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    // Around every point, widened by the trail's width; an empty trail is a point at the object.
    Bounds bounds() const override;

private:
    void ageAndDrop(float elapsed);
    void layPoint();

    std::vector<Point> points_;
};

}  // namespace engine
