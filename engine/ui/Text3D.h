#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// Which point of the text block sits at the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text drawn as a mesh in the world, in the object's local XY plane.
class Text3D : public Component {
public:
    static constexpr const char* kClassName = "Text3D";
    static void describe(ClassBuilder& b);

    std::string text;
    Color color = Color::white();
    float fontSize = 1.0f;  // the height of a line in local units
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void onCreated() override;
};

}  // namespace engine
