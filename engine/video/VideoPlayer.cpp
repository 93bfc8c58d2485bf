/*
 * Drives a clip's clock and the states around it: prepared, playing, paused and muted tracks.
 * Calls only set flags; the frame step carries out a pending prepare or advances the cursor, never
 * both in one step. paused_ is set only while playing_ is set, and stop() clears the two together,
 * so a pause is an interruption of playing and not a state of its own.
 */
#include "engine/video/VideoPlayer.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void warn(const VideoPlayer& player, const std::string& text) {
    log().warning("VideoPlayer on \"" + player.object().name() + "\": " + text);
}

}  // namespace

void VideoPlayer::describe(ClassBuilder& b) {
    b.field("clip", &VideoPlayer::clip_);
    b.field("playOnEnable", &VideoPlayer::playOnEnable_);
    b.field("loop", &VideoPlayer::loop_);
    b.method("play", &VideoPlayer::play);
    b.method("stop", &VideoPlayer::stop);
    b.method("pause", &VideoPlayer::pause);
}

void VideoPlayer::onEnabled() {
    // Testing the clip here keeps a player without one from logging a warning each time it is
    // enabled.
    if (playOnEnable_ && clip_) play();
}

void VideoPlayer::onFrameStep() {
    if (preparing_ && clip_) {
        // Both flags are settled before the event, so a handler sees isPrepared() true and may
        // change the clip or prepare again. A handler may also disable the player, which is why
        // that is asked again before play().
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.raise();
        if (playOnEnable_ && activeAndEnabled()) play();
        return;
    }
    if (!isPlaying()) return;
    playing_ = clip_ && cursor_.advance(engine::time().unscaledFrameTime(), clip_->length(), loop_);
}

void VideoPlayer::onDisabled() { stop(); }

void VideoPlayer::setClip(Ref<VideoClip> clip) {
    // Setting the same clip again keeps its position, mutes and prepared state.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
    mutedTracks_.clear();
    // A request still waiting in preparing_ is kept, so prepare() may be called before the clip is
    // set.
    prepared_ = false;
}

void VideoPlayer::prepare() {
    if (!prepared_) preparing_ = true;
}

void VideoPlayer::play() {
    if (!activeAndEnabled()) {
        warn(*this, "cannot play while disabled or on an inactive object");
        return;
    }
    if (!clip_) {
        warn(*this, "play without a clip");
        return;
    }
    // playing_ stayed true through the pause, so clearing this flag is enough to go on from the
    // cursor's position.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    const float length = clip_->length();
    if (!std::isfinite(length)) warn(*this, "clip \"" + clip_->name() + "\" has no finite length");
    cursor_.restart();
    // A length that PlayCursor does not count as playable leaves the player stopped, with its
    // cursor already rewound.
    playing_ = PlayCursor::playable(length);
}

void VideoPlayer::stop() {
    playing_ = false;
    paused_ = false;
    cursor_.restart();
}

void VideoPlayer::pause() {
    if (playing_) paused_ = true;
}

int VideoPlayer::frame() const {
    // A time of 1.25 seconds gives 37.5, so picture 37. The limit below matters because converting
    // a double beyond int's range is undefined.
    const double picture = std::floor(static_cast<double>(time()) * kFramesPerSecond);
    return picture >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(picture);
}

bool VideoPlayer::validTrack(int track) const {
    const int tracks = clip_ ? clip_->audioTracks() : 0;
    if (track >= 0 && track < tracks) return true;
    warn(*this, "no audio track " + std::to_string(track) + " (the clip has " + std::to_string(tracks > 0 ? tracks : 0) + ")");
    return false;
}

void VideoPlayer::setTrackMute(int track, bool muted) {
    if (!validTrack(track)) return;
    // The table grows only when needed: muting track 2 first makes three entries, with 0 and 1
    // unmuted. trackMuted reads tracks past its end as unmuted.
    if (mutedTracks_.size() <= static_cast<size_t>(track)) mutedTracks_.resize(track + 1, false);
    mutedTracks_[track] = muted;
}

bool VideoPlayer::trackMuted(int track) const {
    if (!validTrack(track)) return false;
    return static_cast<size_t>(track) < mutedTracks_.size() && mutedTracks_[track];
}

}  // namespace engine
