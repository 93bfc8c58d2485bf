/*
 * Turns distance covered on the ground into the pitch and volume of a step sound. Each grounded
 * frame adds to a timer, and once it passes timming a sample compares the position with lastpos
 * and restarts the timer. In the air the sound is muted and lastpos follows the object.
 */
#include "game/player/StepContorl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "game/player/InputT2.h"

namespace {

// Speed over the sample, as the step sound's pitch: walking at 3 m/s plays it as recorded.
constexpr float kRecordedSpeed = 3.0f;
constexpr float kAudibleSpeed = 0.2f;
constexpr float kStoppedTimeScale = 0.1f;

}  // namespace

void StepContorl::describe(engine::ClassBuilder& b) {
    b.field("t2", &StepContorl::t2);
    b.field("dis", &StepContorl::dis);
    b.field("au", &StepContorl::au);
    b.field("timming", &StepContorl::timming);
    b.field("RunningSpeed", &StepContorl::RunningSpeed);
    b.field("time", &StepContorl::time);
    b.field("lastpos", &StepContorl::lastpos);
}

void StepContorl::onStarted() {
    // Without this the first sample would measure from the default lastpos instead of the starting
    // place.
    lastpos = transform().position();
    au = getComponent<engine::AudioSource>();
}

void StepContorl::onFrameStep() {
    engine::AudioSource& source = engine::need(*this, au, "au");
    if (!engine::need(*this, t2, "t2").isGrounded) {
        // Keeps distance covered in the air out of the first sample after landing.
        lastpos = transform().position();
        source.setVolume(0.0f);
        return;
    }
    time += engine::time().frameTime();
    if (time > timming) sample(source);
}

void StepContorl::sample(engine::AudioSource& source) {
    const engine::Vec3 position = transform().position();
    dis = engine::distance(lastpos, position);
    lastpos = position;
    // With timming 0.5, covering 1.5 m gives 1.5 / 0.5 / 3 = 1, the recorded pitch. timming must
    // not be zero.
    RunningSpeed = dis / timming / kRecordedSpeed;
    time = 0.0f;
    source.setPitch(RunningSpeed);
    // The time scale check keeps the steps silent while the game is all but stopped.
    const bool audible = RunningSpeed > kAudibleSpeed && engine::time().scale() > kStoppedTimeScale;
    source.setVolume(audible ? 1.0f : 0.0f);
}
