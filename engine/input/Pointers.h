#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A pointer on the screen this frame: the mouse (id -1) or a finger (id 0 and up).
struct ScreenPointer {
    int id = -1;
    Vec2 position;  // pixels from the bottom-left corner
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// A pointer in the world this frame: a tracked controller's ray.
struct RayPointer {
    int id = 0;
    Vec3 origin;
    Vec3 direction;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// Where the pointers are, written by the input backend at the start of each frame's input step
// and read by the UI's event system after it.
struct PointerBoard {
    std::vector<ScreenPointer> screen;
    std::vector<RayPointer> rays;
};

PointerBoard& pointers();

}  // namespace engine
