#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/RecordCodec.h"
#include "engine/input/ActionContext.h"
#include "engine/math/Vec2.h"

namespace engine {

// A stick drawn on a touch screen. The input system hands it the finger that goes down within
// its reach and moves it until that finger lifts; its deflection is the finger's offset from the
// centre, divided by the movement range and clamped to length 1. It writes the deflection into
// a controller action (started on down, performed whenever it changes, canceled on up or when
// disabled), unless the action is left empty, and reports it on its two axes.
class OnScreenJoystick : public Component {
public:
    static constexpr const char* kClassName = "OnScreenJoystick";
    static void describe(ClassBuilder& b);

    // How far from the centre, in movement ranges, a finger going down still takes the stick.
    static constexpr float kGrabRadius = 1.5f;

    // One of the two axes: it reports the deflection along it times its speed times the frame time.
    struct Axis {
        float speed = 1.0f;
        static void describeRecord(RecordFields<Axis>& f) { f.field("speed", &Axis::speed); }
    };

    std::string controlAction = "LeftStick";  // empty: no action
    float movementRange = 50.0f;  // pixels
    Vec2 centre;                  // pixels from the bottom-left corner
    Axis xAxis;                   // to the right
    Axis yAxis;                   // up

    OnScreenJoystick() = default;

    void onCreated() override;
    void onDisabled() override;

    // Positions that are not finite, or a range that is not a positive number, are refused with a log line.
    void pointerDown(Vec2 position);
    void pointerDrag(Vec2 position);
    void pointerUp();

    // Active, free, and the position within its grab radius.
    bool reaches(Vec2 position) const;
    bool held() const { return held_; }
    Vec2 value() const { return value_; }
    // What the two axes report this frame: deflection × the axis's speed × the (scaled) frame time.
    Vec2 axisValues() const;

private:
    bool valueAt(Vec2 position, Vec2& value) const;
    void tell(ActionPhase phase) const;

    bool held_ = false;
    Vec2 value_;
};

}  // namespace engine
