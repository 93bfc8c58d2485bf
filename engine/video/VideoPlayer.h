#pragma once

#include <vector>

#include "engine/audio/PlayCursor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/VideoClip.h"

namespace engine {

// Plays a video clip on a headless clock: nothing is decoded, the clock runs in unscaled time
// in the player's own frame step, and frame() tells which picture would show. A non-looping clip
// stops at its length (the clock stays on the last picture); a looping one wraps. A disabled
// player, or one on an inactive object, is stopped and refuses to play; with playOnEnable it
// starts from 0 each time it comes alive again, and as soon as a clip it was asked to prepare is
// ready.
class VideoPlayer : public Component {
public:
    static constexpr const char* kClassName = "VideoPlayer";
    static constexpr float kFramesPerSecond = 30.0f;
    static void describe(ClassBuilder& b);

    VideoPlayer() = default;

    void onEnabled() override;
    void onFrameStep() override;
    void onDisabled() override;

    const Ref<VideoClip>& clip() const { return clip_; }
    // A different clip stops the player, unmutes every track and is no longer prepared.
    void setClip(Ref<VideoClip> clip);
    // Makes the clip ready to play: in the player's next frame step it is prepared, prepareCompleted
    // is raised and, with playOnEnable, it plays. Without a clip, or while the player is disabled or
    // on an inactive object, the request waits for both.
    void prepare();
    bool isPrepared() const { return prepared_; }
    Event<> prepareCompleted;
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // From where a pause left it, else from 0; a playing player goes on.
    void play();
    void stop();
    void pause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return cursor_.seconds(); }
    int frame() const;

    // Tracks count from 0 up to the clip's audioTracks; any other is refused with a log line.
    void setTrackMute(int track, bool muted);
    bool trackMuted(int track) const;

private:
    bool validTrack(int track) const;

    Ref<VideoClip> clip_;
    bool playOnEnable_ = true;
    bool loop_ = false;

    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    PlayCursor cursor_;
    std::vector<bool> mutedTracks_;
};

}  // namespace engine
