#pragma once

namespace engine {

// Whether the game is played on a touch screen (a touch device, or the desktop's touch mode):
// the host says so before the first scene loads. Canvases made for touch show only then.
class TouchMode {
public:
    static bool on();
    static void set(bool on);
};

}  // namespace engine
