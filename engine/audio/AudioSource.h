#pragma once

#include <vector>

#include "engine/audio/AudioRecordEntry.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/PlayCursor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AudioClip.h"

namespace engine {

// Plays a clip on its object: one main clip, and any number of one-shots on the side.
//
// isPlaying() is about the main clip only: true while it plays, false when stopped, ended or
// paused; one-shots never count. pause() holds the main clip and the one-shots alike; stop()
// ends them all. The cursors run in unscaled time times |pitch|, so a time scale of 0 does not
// silence the world. A disabled source, or one on an inactive object, is stopped and refuses
// to play; with playOnEnable it starts its clip from 0 each time it comes alive again. A muted
// source plays on (its cursor runs) with a voice of volume 0.
class AudioSource : public Component {
public:
    static constexpr const char* kClassName = "AudioSource";
    static void describe(ClassBuilder& b);

    AudioSource() = default;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    const Ref<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source, as stop() does.
    void setClip(Ref<AudioClip> clip);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // The setters clamp (volume 0..1, pan -1..1, pitch to its absolute value) and refuse,
    // with a log line, what is not a finite number.
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    float pan() const { return pan_; }
    void setPan(float pan);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    // The main clip from 0.
    void play();
    void stop();
    void pause();
    void unpause();
    // A separate, non-looping voice of this clip on this source.
    void playOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the main clip; 0 when stopped.
    float time() const { return playing_ ? cursor_.seconds() : 0.0f; }

    // Engine side: the audio system's frame advance and mix.
    void advance(float unscaledSeconds);
    void appendVoices(std::vector<AudioVoice>& voices, float masterVolume);

private:
    struct OneShot {
        Ref<AudioClip> clip;
        PlayCursor cursor;
        float volumeScale = 1.0f;
    };

    bool canPlay(const char* what) const;
    bool sounding() const { return playing_ || !oneShots_.empty(); }
    void note(AudioAction kind, const AudioClip* clip, float volumeScale = 1.0f) const;
    void keepSettingsInRange();

    Ref<AudioClip> clip_;
    bool playOnEnable_ = true;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    bool mute_ = false;

    bool playing_ = false;
    bool paused_ = false;
    PlayCursor cursor_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
