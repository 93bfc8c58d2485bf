#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;

// Screen pointers (the mouse, id -1, and fingers, ids 0 and up) and ray pointers (tracked
// controllers, ids 0 and up) number their ids apart.
enum class PointerKind { Screen, Ray };

// The event system raises the first five; the others are raised by whoever calls a trigger.
enum class PointerEventType {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    Move,
    Drag,
    BeginDrag,
    EndDrag,
    Scroll,
    Select,
    Deselect,
    Submit,
    Cancel,
};
inline constexpr int kPointerEventTypeCount = 14;

struct PointerEventData {
    PointerKind kind = PointerKind::Screen;
    int pointerId = -1;
    Vec2 position;                      // screen pixels from the bottom-left; zero for ray pointers
    std::optional<Vec3> worldPosition;  // where the pointer's ray met a world-space element
    int button = 0;                     // 0: the primary button, a finger, a controller's trigger
    Ref<SceneObject> target;            // the element the event is about
};

}  // namespace engine
