/*
 * Holds the mouse's position, scroll and buttons for readers during a frame. Position and held
 * buttons carry over between frames, while scroll starts again from zero at beginFrame().
 */
#pragma once

#include "engine/input/ButtonStates.h"
#include "engine/input/Key.h"
#include "engine/math/Vec2.h"

namespace engine {

// The mouse: there once it has reported anything. Positions are pixels from the bottom-left.
class Mouse {
public:
    void beginFrame();
    void moveTo(Vec2 position);
    void scroll(Vec2 delta);
    bool press(MouseButton button);
    bool release(MouseButton button);

    bool present() const { return present_; }
    Vec2 position() const { return position_; }
    Vec2 scrollDelta() const { return scroll_; }  // this frame
    bool held(MouseButton button) const { return buttons_.held(index(button)); }
    bool wentDown(MouseButton button) const { return buttons_.wentDown(index(button)); }
    bool cameUp(MouseButton button) const { return buttons_.cameUp(index(button)); }

private:
    // Does no range check; the button must be a real one, below Count.
    static size_t index(MouseButton button) { return static_cast<size_t>(button); }

    ButtonStates buttons_{kMouseButtonCount};
    Vec2 position_;
    Vec2 scroll_;
    // Never goes back to false once an accepted event has set it.
    bool present_ = false;
};

}  // namespace engine
