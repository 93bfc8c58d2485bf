/*
 * Plays one layer through time. Each advance moves the current state, and during a cross-fade the
 * next one too, gathering the events crossed and the weighted root motion into the caller's
 * LayerOutput. Only then does it look for a transition, so a state entered that way first moves on
 * the following advance. State indexes refer to the layer passed in, which must be the one the
 * playback was built for.
 */
#include "engine/animation/LayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using State = AnimatorController::State;
using Event = AnimatorController::Event;
using Transition = AnimatorController::Transition;

// A frame that runs through more passes than this fires the events of its last passes only.
constexpr int64_t kMaxPassesPerFrame = 64;
// Keeps normalized times within what a double counts exactly in whole passes.
constexpr double kMaxStep = 1.0e6;

// Events whose time in some pass lies in (from, to], or [from, to] for a state just entered. A
// state that does not loop has one pass only.
void collectCrossings(const State& state, double from, double to, bool fromIncluded, std::vector<const Event*>& out) {
    if (state.events.empty()) return;
    const int64_t lastPass = state.loop ? static_cast<int64_t>(std::floor(to)) : 0;
    // From 0 to 100 in a looping state, the last pass is 100 and the first is raised to 37, which
    // makes 64 passes. Without looping, a start at 1 or later puts the first pass beyond the last,
    // so nothing fires.
    const int64_t firstPass = std::max(static_cast<int64_t>(std::floor(from)), lastPass - kMaxPassesPerFrame + 1);
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        for (const Event& event : state.events) {
            const double at = static_cast<double>(pass) + event.time;
            // Stopping here relies on the events being in ascending order of time.
            if (at > to) break;
            // Leaving out from keeps an event on a frame boundary from firing twice, as the
            // previous move already included it as its end.
            if (at > from || (fromIncluded && at == from)) out.push_back(&event);
        }
    }
}

// The step is in passes: 0.5 seconds at rate 2 in a 4 second clip gives 0.25. The length must not
// be zero.
double stepOf(const State& state, const ParameterSet& parameters, float seconds) {
    const double step = seconds * LayerPlayback::rateOf(state, parameters) / state.length;
    return std::min(step, kMaxStep);
}

// The exit time is compared with the total time, not the time within a pass, so a looping state
// past 0.9 stays past it. With no conditions the exit time alone decides.
bool ready(const Transition& transition, double normalizedTime, const ParameterSet& parameters) {
    if (transition.usesExitTime && normalizedTime < transition.exitTime) return false;
    return parameters.allHold(transition.conditions);
}

}  // namespace

double LayerPlayback::rateOf(const State& state, const ParameterSet& parameters) {
    const double multiplier = state.multiplierParameter >= 0 ? parameters.value(state.multiplierParameter) : 1.0;
    const double rate = state.speed * multiplier;
    return rate > 0.0 ? rate : 0.0;
}

void LayerPlayback::enter(int state, float fadeSeconds, double normalizedTime) {
    ++entries_;
    if (fadeSeconds <= 0.0f) {
        current_ = {state, normalizedTime, true};
        fading_ = false;
        return;
    }
    // A fade begun during another starts from the state being faded into; the one fading out is
    // dropped.
    if (fading_) current_ = next_;
    next_ = {state, normalizedTime, true};
    fading_ = true;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0.0f;
}

// Returns the clip seconds played, for root motion. A 2 second state without looping that goes
// from 0.8 to 1.3 played only 0.2 of a pass, so 0.4 seconds. At weight 0 time still moves but no
// events are collected.
double LayerPlayback::move(Slot& slot, const State& state, double step, LayerOutput& out) const {
    const double from = slot.time;
    const double to = from + step;
    if (weight_ > 0.0f) collectCrossings(state, from, to, slot.entered, out.events);
    slot.time = to;
    slot.entered = false;
    // A state that does not loop holds its last pose once its one pass is over.
    const double played = state.loop ? step : std::min(to, 1.0) - std::min(from, 1.0);
    return played * state.length;
}

void LayerPlayback::addRootMotion(const State& state, double clipSeconds, float share, LayerOutput& out) const {
    if (!state.hasRootMotion() || weight_ <= 0.0f) return;
    out.rootMotion = true;
    const float amount = static_cast<float>(clipSeconds) * share;
    out.localMotion += state.rootVelocity * amount;
    out.turnDegrees += state.rootAngularVelocity * amount;
}

void LayerPlayback::advance(const AnimatorController::Layer& layer, ParameterSet& parameters, float seconds,
                            LayerOutput& out) {
    const State& leaving = layer.states[current_.state];
    const double leavingSeconds = move(current_, leaving, stepOf(leaving, parameters, seconds), out);
    if (!fading_) {
        addRootMotion(leaving, leavingSeconds, weight_, out);
    } else {
        const State& coming = layer.states[next_.state];
        const double comingSeconds = move(next_, coming, stepOf(coming, parameters, seconds), out);
        fadeElapsed_ += seconds;
        const bool done = fadeElapsed_ >= fadeSeconds_;
        // Holding the blend at 1 gives the leaving state no share in the frame that ends the fade.
        const float blend = done ? 1.0f : fadeElapsed_ / fadeSeconds_;
        addRootMotion(leaving, leavingSeconds, (1.0f - blend) * weight_, out);
        addRootMotion(coming, comingSeconds, blend * weight_, out);
        if (done) {
            current_ = next_;
            fading_ = false;
        }
    }
    takeTransition(layer, parameters);
}

void LayerPlayback::takeTransition(const AnimatorController::Layer& layer, ParameterSet& parameters) {
    // During a cross-fade the state faded into is the one whose transitions count.
    const Slot& playing = fading_ ? next_ : current_;
    const Transition* taken = nullptr;
    for (const Transition& t : layer.anyStateTransitions) {
        // Without this test an any-state transition whose conditions stay true would restart its
        // own target on every advance.
        if ((t.to != playing.state || t.allowSelf) && ready(t, playing.time, parameters)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const Transition& t : layer.states[playing.state].transitions) {
            if (ready(t, playing.time, parameters)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    parameters.consumeTriggers(taken->conditions);
    enter(taken->to, taken->duration, 0.0);
}

}  // namespace engine
