/*
 * Turns play, stop, pause and one-shot requests into cursor state that the audio system advances
 * and reads back as voices. A request that takes effect is first noted in the system's record with
 * the settings of that moment. The main clip has one cursor and each one-shot has its own, but all
 * share the source's pitch, pan, mute and a single paused flag. Settings are brought into range
 * both when the component is created and in the setters, so the playback code uses them without
 * further checks.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

void warn(const AudioSource& source, const std::string& text) {
    log().warning("AudioSource on \"" + source.object().name() + "\": " + text);
}

// The value, or the fallback (with a log line) when it is not a finite number.
float finiteOr(const AudioSource& source, float value, float fallback, const char* what) {
    if (std::isfinite(value)) return value;
    warn(source, std::string(what) + " refused: not a finite number");
    return fallback;
}

}  // namespace

// Playback state such as playing_, paused_ and the cursors is not declared as a field, so a copied
// component starts silent even if its original was sounding.
void AudioSource::describe(ClassBuilder& b) {
    b.field("clip", &AudioSource::clip_);
    b.field("playOnEnable", &AudioSource::playOnEnable_);
    b.field("loop", &AudioSource::loop_);
    b.field("volume", &AudioSource::volume_);
    b.field("pitch", &AudioSource::pitch_);
    b.field("pan", &AudioSource::pan_);
    b.field("mute", &AudioSource::mute_);
    b.method("play", &AudioSource::play);
    b.method("stop", &AudioSource::stop);
    b.method("pause", &AudioSource::pause);
    b.method("unpause", &AudioSource::unpause);
}

void AudioSource::onCreated() {
    // Ranges are fixed before the system starts to track the source, so no voice is built from raw
    // file values.
    keepSettingsInRange();
    audio().track(*this);
}

void AudioSource::onEnabled() {
    // The clip test keeps a source without a clip from logging a warning whenever it is enabled.
    if (playOnEnable_ && clip_) play();
}

void AudioSource::onDisabled() { stop(); }

// Fields read from a file bypass the setters.
void AudioSource::keepSettingsInRange() {
    // There is no earlier good value to keep here, so a non-finite field falls back to its
    // default; the setters fall back to the current value instead.
    volume_ = mathf::clamp01(finiteOr(*this, volume_, 1.0f, "volume"));
    pitch_ = std::fabs(finiteOr(*this, pitch_, 1.0f, "pitch"));
    pan_ = mathf::clamp(finiteOr(*this, pan_, 0.0f, "pan"), -1.0f, 1.0f);
}

void AudioSource::setClip(Ref<AudioClip> clip) {
    // Setting the same clip again returns early and leaves the playback running.
    if (clip == clip_) return;
    // Must come before the assignment, so that the Stop entry carries the name of the old clip.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) { volume_ = mathf::clamp01(finiteOr(*this, volume, volume_, "volume")); }

void AudioSource::setPitch(float pitch) { pitch_ = std::fabs(finiteOr(*this, pitch, pitch_, "pitch")); }

void AudioSource::setPan(float pan) { pan_ = mathf::clamp(finiteOr(*this, pan, pan_, "pan"), -1.0f, 1.0f); }

bool AudioSource::canPlay(const char* what) const {
    if (activeAndEnabled()) return true;
    warn(*this, std::string("cannot ") + what + " while disabled or on an inactive object");
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip_) {
        warn(*this, "play without a clip");
        return;
    }
    // Noted before the length check, so a play of a clip with no usable length still appears in
    // the record although nothing sounds.
    note(AudioAction::Play, clip_.get());
    // The flag is shared, so starting the main clip also resumes one-shots that were held by
    // pause().
    paused_ = false;
    playing_ = PlayCursor::playable(clip_->length());
    if (playing_) cursor_.restart();
}

void AudioSource::stop() {
    paused_ = false;
    // A silent source adds no Stop entry, which lets setClip and onDisabled call stop() freely.
    if (!sounding()) return;
    note(AudioAction::Stop, clip_.get());
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::pause() {
    // A second pause, or one with nothing sounding, changes nothing and is not recorded.
    if (paused_ || !sounding()) return;
    note(AudioAction::Pause, clip_.get());
    paused_ = true;
}

void AudioSource::unpause() {
    if (!paused_) return;
    note(AudioAction::Unpause, clip_.get());
    paused_ = false;
}

void AudioSource::playOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!canPlay("play a one-shot")) return;
    if (!clip) {
        warn(*this, "one-shot without a clip");
        return;
    }
    // Negative scales become 0, but there is no upper limit: a source volume of 0.5 with a scale
    // of 3 gives 1.5.
    const float scale = std::fmax(finiteOr(*this, volumeScale, 1.0f, "one-shot volume scale"), 0.0f);
    note(AudioAction::OneShot, clip.get(), scale);
    if (!PlayCursor::playable(clip->length())) return;
    OneShot shot{std::move(clip), PlayCursor(), scale};
    shot.cursor.restart();
    // A one-shot added while the source is paused is held with the others until the flag is
    // cleared.
    oneShots_.push_back(std::move(shot));
}

void AudioSource::advance(float unscaledSeconds) {
    if (paused_) return;
    // Pitch acts as speed: 0.5 seconds at pitch 2 moves the cursors by 1 second of clip. At pitch
    // 0 they stand still, so the voices do not end.
    const float clipSeconds = unscaledSeconds * pitch_;
    // A clip reference that has become empty ends the main playback, as does reaching the end
    // without looping.
    if (playing_) playing_ = clip_ && cursor_.advance(clipSeconds, clip_->length(), loop_);
    // One-shots are advanced inside the predicate and dropped once finished; they ignore loop_,
    // which would otherwise keep them forever.
    std::erase_if(oneShots_, [clipSeconds](OneShot& shot) {
        return !shot.clip || !shot.cursor.advance(clipSeconds, shot.clip->length(), false);
    });
}

void AudioSource::appendVoices(std::vector<AudioVoice>& voices, float masterVolume) {
    if (paused_) return;
    // Mute zeroes the level rather than skipping the voice, and one-shots inherit it because their
    // level is multiplied from this one.
    const float level = mute_ ? 0.0f : volume_ * masterVolume;
    if (playing_ && clip_) voices.push_back({clip_, *this, cursor_.seconds(), level, pitch_, pan_, loop_, false});
    for (const OneShot& shot : oneShots_) {
        if (shot.clip) {
            voices.push_back({shot.clip, *this, shot.cursor.seconds(), level * shot.volumeScale, pitch_, pan_, false, true});
        }
    }
}

void AudioSource::note(AudioAction kind, const AudioClip* clip, float volumeScale) const {
    // The engine:: prefix is needed because the member time() hides the free function here.
    audio().note({engine::time().frameCount(), object().name(), clip ? clip->name() : std::string(), kind,
                  volume_ * volumeScale, pitch_, pan_});
}

}  // namespace engine
