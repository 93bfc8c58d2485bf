#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParameterSet.h"
#include "engine/math/Vec3.h"

namespace engine {

// What advancing the layers of one animator for one frame gave.
struct LayerOutput {
    std::vector<const AnimatorController::Event*> events;  // in the order they fire
    Vec3 localMotion;                                      // root motion, in the object's own axes
    float turnDegrees = 0.0f;                              // root motion about the object's up axis
    bool rootMotion = false;  // a playing state of a weighted layer has root motion

    // Keeps the room the events took.
    void clear() {
        events.clear();
        localMotion = Vec3::zero();
        turnDegrees = 0.0f;
        rootMotion = false;
    }
};

// The play state of one layer: the state playing, during a cross-fade the state faded into, their
// normalized times and the layer's weight. The layer definition is passed in on every call, so a
// playback never outlives what it reads.
class LayerPlayback {
public:
    explicit LayerPlayback(const AnimatorController::Layer& layer)
        : current_{layer.defaultState, 0.0, true}, weight_(layer.weight) {}

    int currentState() const { return current_.state; }
    double currentTime() const { return current_.time; }
    bool inTransition() const { return fading_; }
    int nextState() const { return next_.state; }
    double nextTime() const { return next_.time; }
    // Grows with every change of state, taken or asked for.
    uint64_t entries() const { return entries_; }

    float weight() const { return weight_; }
    void setWeight(float weight) { weight_ = weight; }

    // Switches at once (duration 0) or starts a cross-fade from what plays now.
    void enter(int state, float fadeSeconds, double normalizedTime);
    // Moves the playing states on by seconds of animator time, collects the events and root motion
    // this crossed, then takes at most one transition whose conditions hold.
    void advance(const AnimatorController::Layer& layer, ParameterSet& parameters, float seconds, LayerOutput& out);

    // The state's playback rate: its speed times its multiplier parameter, never below 0.
    static double rateOf(const AnimatorController::State& state, const ParameterSet& parameters);

private:
    struct Slot {
        int state = -1;
        double time = 0.0;     // normalized: 2.5 is the middle of the third pass
        bool entered = false;  // not yet advanced since it was entered
    };

    double move(Slot& slot, const AnimatorController::State& state, double step, LayerOutput& out) const;
    void addRootMotion(const AnimatorController::State& state, double clipSeconds, float share, LayerOutput& out) const;
    void takeTransition(const AnimatorController::Layer& layer, ParameterSet& parameters);

    Slot current_;
    Slot next_;
    bool fading_ = false;
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float weight_ = 1.0f;
    uint64_t entries_ = 0;
};

}  // namespace engine
