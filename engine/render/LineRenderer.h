#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of constant width through its positions, in world space or in its object's space.
class LineRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "LineRenderer";
    static void describe(ClassBuilder& b);

    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;

    // Refused (with a log line) when the index is outside the list.
    bool setPosition(int index, Vec3 position);
    // Around every position, widened by the line's width; an empty line is a point at the object.
    Bounds bounds() const override;

private:
    Vec3 toWorld(Vec3 listed) const;
};

}  // namespace engine
