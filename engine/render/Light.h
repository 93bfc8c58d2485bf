#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A light source as a front end needs it. Directional lights shine along the object's forward
// direction everywhere; point lights reach range metres around the object; spot lights reach
// range metres inside a cone of spotAngle degrees about forward.
class Light : public Component {
public:
    static constexpr const char* kClassName = "Light";
    static void describe(ClassBuilder& b);

    enum class Type { Directional = 0, Point = 1, Spot = 2 };

    static constexpr Type kDefaultType = Type::Point;
    static constexpr float kDefaultIntensity = 1.0f;
    static constexpr float kDefaultRange = 10.0f;
    static constexpr float kDefaultSpotAngle = 30.0f;

    Type type = kDefaultType;
    Color color = Color::white();
    float intensity = kDefaultIntensity;
    float range = kDefaultRange;
    float spotAngle = kDefaultSpotAngle;

    // Values from a file that make no sense are put back to their defaults, with a log line.
    void onCreated() override;
};

}  // namespace engine
