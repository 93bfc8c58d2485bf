/*
 * Tracks the fingers on the screen and gives each one phase and one movement per frame. A frame
 * runs as beginFrame(), then apply() for its events, then endFrame(), which works out movement
 * from where each finger stood at the start. An ended finger stays listed until the next
 * beginFrame(), so readers can see its end.
 */
#include "engine/input/TouchScreen.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"

namespace engine {

namespace {

void refuse(const TouchEvent& event, const char* why) {
    log().warning("touch of finger " + std::to_string(event.fingerId) + " refused: " + why);
}

bool isEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

TouchScreen::Finger* TouchScreen::find(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.touch.fingerId == fingerId) return &finger;
    }
    return nullptr;
}

void TouchScreen::beginFrame() {
    // Must come before the loop: a deferred end shown there also sets ended, and would be erased
    // before anyone saw it.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    for (Finger& finger : fingers_) {
        finger.frameStart = finger.touch.position;
        finger.touch.deltaPosition = {};
        finger.beganThisFrame = false;
        if (finger.endDeferred) showDeferredEnd(finger);
    }
}

void TouchScreen::showDeferredEnd(Finger& finger) {
    finger.touch.phase = finger.deferredPhase;
    finger.touch.position = finger.deferredPosition;
    finger.touch.deltaPosition = finger.deferredPosition - finger.frameStart;
    finger.endDeferred = false;
    finger.ended = true;
}

void TouchScreen::apply(const TouchEvent& event) {
    if (event.fingerId < 0) return refuse(event, "finger ids start at 0");
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        return refuse(event, "a position that is not finite");
    }
    if (event.phase == TouchPhase::Began) return begin(event);
    Finger* finger = find(event.fingerId);
    // A finger whose end is deferred still shows as Began, but takes no more events.
    if (!finger || finger->ended || finger->endDeferred) return refuse(event, "that finger is not down");
    if (isEnd(event.phase)) return end(*finger, event);
    if (event.phase != TouchPhase::Moved && event.phase != TouchPhase::Stationary) {
        return refuse(event, "unknown phase");
    }
    // The event's own phase is not stored; endFrame() derives Moved or Stationary from the
    // distance covered.
    finger->touch.position = event.position;
}

void TouchScreen::begin(const TouchEvent& event) {
    // This also refuses an id that ended earlier in the same frame, since its entry is still
    // listed.
    if (find(event.fingerId)) return refuse(event, "that finger is already on the screen this frame");
    Finger finger;
    finger.touch = {event.fingerId, event.position, {}, TouchPhase::Began};
    finger.frameStart = event.position;
    finger.beganThisFrame = true;
    fingers_.push_back(finger);
}

void TouchScreen::end(Finger& finger, const TouchEvent& event) {
    // A tap that starts and ends within one frame would otherwise never show as Began. Down and up
    // in frame 5 reads as Began in frame 5 and as Ended in frame 6.
    if (finger.beganThisFrame) {
        finger.endDeferred = true;
        finger.deferredPhase = event.phase;
        finger.deferredPosition = event.position;
        return;
    }
    finger.touch.position = event.position;
    finger.touch.phase = event.phase;
    finger.ended = true;
}

void TouchScreen::endFrame() {
    for (Finger& finger : fingers_) {
        // Measured over the whole frame: moves from x 10 to 14 and then 19 give 9.
        finger.touch.deltaPosition = finger.touch.position - finger.frameStart;
        // Began and the end phases outrank movement, so they are kept even if the finger moved.
        if (finger.ended || finger.beganThisFrame) continue;
        finger.touch.phase = finger.touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

}  // namespace engine
