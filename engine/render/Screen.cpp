/*
 * Stores the screen size, judging each dimension by itself: 0x600 logs a warning and becomes
 * 1920x600, since only the width falls back.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/World.h"

namespace engine {

void Screen::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log().warning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                      " refused; using the default size");
    }
    width_ = width > 0 ? width : kDefaultWidth;
    height_ = height > 0 ? height : kDefaultHeight;
}

}  // namespace engine
