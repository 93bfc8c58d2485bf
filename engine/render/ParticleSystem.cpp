/*
 * Runs a playback clock and turns elapsed time into a count of particles. Enabling may start it,
 * onFrameStep advances it and hands each step to emitOverTime, and disabling stops it. Bursts from
 * emit join the same total without touching the clock.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace engine {

void ParticleSystem::describe(ClassBuilder& b) {
    b.field("loop", &ParticleSystem::loop);
    b.field("duration", &ParticleSystem::duration);
    b.field("playOnEnable", &ParticleSystem::playOnEnable);
    b.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    b.field("emissionRate", &ParticleSystem::emissionRate);
    b.method("play", &ParticleSystem::play);
    b.method("stop", &ParticleSystem::stop);
    b.method("emit", &ParticleSystem::emit);
}

void ParticleSystem::onEnabled() {
    if (playOnEnable) play();
}

void ParticleSystem::onDisabled() { stop(); }

void ParticleSystem::play() {
    // A second call while playing leaves the clock and the carried fraction as they are.
    if (playing_) return;
    if (!(std::isfinite(duration) && duration > 0.0f)) {
        log().warning("ParticleSystem on \"" + object().name() + "\" cannot play: duration " +
                      std::to_string(duration));
        return;
    }
    playing_ = true;
    playbackTime_ = 0.0f;
    emissionCarry_ = 0.0f;
}

// The clock and total stay readable after a stop; the next play resets only the clock and the
// carry.
void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
    if (count < 0) {
        log().warning("ParticleSystem on \"" + object().name() + "\": cannot emit " + std::to_string(count));
        return;
    }
    emitted_ += count;
}

void ParticleSystem::onFrameStep() {
    if (!playing_) return;
    float step = engine::time().frameTime();
    // Without looping, a 0.3 s frame at 4.9 of 5 s emits for just the last 0.1 s.
    if (!loop) step = std::fmin(step, duration - playbackTime_);
    emitOverTime(step);
    playbackTime_ += step;
    if (playbackTime_ < duration) return;
    if (loop) {
        // Keeps the overshoot: 5.2 s with a duration of 5 becomes 0.2 s, and a frame spanning
        // several cycles folds the same way.
        playbackTime_ = std::fmod(playbackTime_, duration);
    } else {
        playbackTime_ = duration;
        playing_ = false;
    }
}

void ParticleSystem::emitOverTime(float seconds) {
    if (!emissionEnabled || !(emissionRate > 0.0f) || !std::isfinite(emissionRate) || !(seconds > 0.0f)) return;
    // At 10 per second, a 0.25 s step gives 2.5: 2 are counted and 0.5 is carried. The next such
    // step reaches 3.0 and counts 3, so short frames lose nothing.
    emissionCarry_ += emissionRate * seconds;
    const float whole = std::floor(emissionCarry_);
    emitted_ += static_cast<int64_t>(whole);
    emissionCarry_ -= whole;
}

}  // namespace engine

