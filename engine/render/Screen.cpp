#include "engine/render/Screen.h"

namespace engine {

void Screen::setSize(int width, int height) {
    width_ = width > 0 ? width : kDefaultWidth;
    height_ = height > 0 ? height : kDefaultHeight;
}

}  // namespace engine
