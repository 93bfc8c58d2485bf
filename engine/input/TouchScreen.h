#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The fingers on the screen, in the order they went down. A finger that ends or is canceled
// shows that phase for exactly one frame; one that ends in the frame it began shows Began first
// and its end the next frame.
class TouchScreen {
public:
    void beginFrame();
    // Refuses (with a log line) an event that does not fit the fingers down.
    void apply(const TouchEvent& event);
    void endFrame();

    size_t count() const { return fingers_.size(); }
    const Touch& at(size_t index) const { return fingers_[index].touch; }

private:
    struct Finger {
        Touch touch;
        Vec2 frameStart;
        bool beganThisFrame = false;
        bool ended = false;  // shown this frame, gone the next
        bool endDeferred = false;
        TouchPhase deferredPhase = TouchPhase::Ended;
        Vec2 deferredPosition;
    };
    Finger* find(int fingerId);
    void begin(const TouchEvent& event);
    static void end(Finger& finger, const TouchEvent& event);
    static void showDeferredEnd(Finger& finger);

    std::vector<Finger> fingers_;
};

}  // namespace engine
