#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine {

// A stick drawn on a touch screen, driven by the touch control panel: it writes its offset from
// the centre, divided by the movement range and clamped to length 1, into a controller action.
// Started on down, performed whenever the value changes, canceled (zero) on up or when disabled.
class OnScreenJoystick : public Component {
public:
    static constexpr const char* kClassName = "OnScreenJoystick";
    static void describe(ClassBuilder& b);

    std::string controlAction = "LeftStick";
    float movementRange = 50.0f;  // pixels
    Vec2 centre;                  // pixels from the bottom-left corner

    OnScreenJoystick() = default;

    void onCreated() override;
    void onDisabled() override;

    // Positions that are not finite, or a range that is not a positive number, are refused with a log line.
    void pointerDown(Vec2 position);
    void pointerDrag(Vec2 position);
    void pointerUp();

    bool held() const { return held_; }
    Vec2 value() const { return value_; }

private:
    bool valueAt(Vec2 position, Vec2& value) const;

    bool held_ = false;
    Vec2 value_;
};

}  // namespace engine
