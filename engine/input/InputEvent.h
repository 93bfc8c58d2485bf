#pragma once

#include <string>
#include <variant>

#include "engine/input/ActionContext.h"
#include "engine/input/ActionValue.h"
#include "engine/input/HandNode.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// What a backend can report. A canceled action always reads zero, whatever its event carries.
struct ActionEvent {
    std::string action;
    ActionPhase phase = ActionPhase::Performed;
    ActionValue value;
};

struct KeyEvent {
    Key key = Key::Space;
    bool pressed = true;
};

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool pressed = true;
};

struct MouseMoveEvent {
    Vec2 position;  // pixels from the bottom-left corner
};

struct MouseScrollEvent {
    Vec2 delta;
};

struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // pixels from the bottom-left corner
};

// A pose in the rig's tracking space; tracked false means the device was lost.
struct PoseEvent {
    HandNode node = HandNode::Head;
    Vec3 position;
    Quat rotation;
    bool tracked = true;
};

// Buttons read a value above 0.5 as down; the trigger and grip are clamped to 0..1.
struct FeatureEvent {
    HandNode node = HandNode::Right;
    DeviceFeature feature = DeviceFeature::Trigger;
    ActionValue value;
};

using InputEvent = std::variant<ActionEvent, KeyEvent, MouseButtonEvent, MouseMoveEvent, MouseScrollEvent, TouchEvent,
                                PoseEvent, FeatureEvent>;

}  // namespace engine
