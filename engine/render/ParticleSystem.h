#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// A particle emitter, headless: it keeps the playback clock (scaled time) and counts what it
// emits, for a front end to draw and for game code to query. One cycle lasts duration
// seconds; a looping system starts the next cycle, any other stops at the end of the first.
class ParticleSystem : public Component {
public:
    static constexpr const char* kClassName = "ParticleSystem";
    static void describe(ClassBuilder& b);

    bool loop = true;
    float duration = 5.0f;
    bool playOnEnable = true;
    bool emissionEnabled = true;
    float emissionRate = 10.0f;  // particles per second while playing

    void onEnabled() override;
    void onDisabled() override;
    void onFrameStep() override;

    // Starts from the beginning unless already playing. Refused (with a log line) when the
    // duration is not a positive finite number.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current cycle.
    float playbackTime() const { return playbackTime_; }

    // Emits count particles at once, playing or not; a negative count is refused.
    void emit(int count);
    // Every particle emitted since the component was made, at once or by the rate.
    int64_t emittedCount() const { return emitted_; }

private:
    void emitOverTime(float seconds);

    bool playing_ = false;
    float playbackTime_ = 0.0f;
    float emissionCarry_ = 0.0f;  // the fraction of a particle owed to the next step
    int64_t emitted_ = 0;
};

}  // namespace engine
