#pragma once

#include "engine/core/ClassStatic.h"

namespace engine {

// The size of the screen (or window) in pixels. Screen points have their origin at the
// bottom-left corner, x to the right and y up.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int width, int height);

private:
    static inline ClassStatic<int> width_{kDefaultWidth};
    static inline ClassStatic<int> height_{kDefaultHeight};
};

}  // namespace engine
