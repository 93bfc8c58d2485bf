/*
 * Runs a playback clock for a named stream without touching the stream itself. play() rewinds the
 * cursor and sets playing_, the frame step moves the cursor on and takes its answer as the new
 * playing_, and stop() or disabling clears both. A length passes validLength whether it is set by
 * a call or loaded as a field, so the frame step can rely on a finite value of 0 or more.
 */
#include "engine/video/StreamingVideoPlayer.h"

#include <cmath>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void warn(const StreamingVideoPlayer& player, const std::string& text) {
    log().warning("StreamingVideoPlayer on \"" + player.object().name() + "\": " + text);
}

}  // namespace

void StreamingVideoPlayer::describe(ClassBuilder& b) {
    b.field("source", &StreamingVideoPlayer::source_);
    b.field("display", &StreamingVideoPlayer::display_);
    b.field("length", &StreamingVideoPlayer::length_);
    b.method("play", &StreamingVideoPlayer::play);
    b.method("stop", &StreamingVideoPlayer::stop);
}

// A length read from a file bypasses setLength.
void StreamingVideoPlayer::onCreated() {
    // Falling back to 0 turns a bad stored length into playback without an end.
    if (!validLength(length_)) length_ = 0.0f;
}

void StreamingVideoPlayer::onFrameStep() {
    if (!playing_) return;
    // With no length set, the largest float serves as an end far beyond ordinary playing times, so
    // one advance call covers both cases.
    const float end = length_ > 0.0f ? length_ : std::numeric_limits<float>::max();
    playing_ = cursor_.advance(engine::time().unscaledFrameTime(), end, false);
}

void StreamingVideoPlayer::onDisabled() { stop(); }

bool StreamingVideoPlayer::validLength(float seconds) const {
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    warn(*this, "length refused: not a finite number of seconds, 0 or more");
    return false;
}

void StreamingVideoPlayer::setLength(float seconds) {
    if (validLength(seconds)) length_ = seconds;
}

void StreamingVideoPlayer::showDisplay(bool shown) {
    if (!display_) {
        warn(*this, "no display object to show or hide");
        return;
    }
    display_->setActive(shown);
}

void StreamingVideoPlayer::play() {
    if (!activeAndEnabled()) {
        warn(*this, "cannot play while disabled or on an inactive object");
        return;
    }
    if (source_.empty()) {
        warn(*this, "play without a source");
        return;
    }
    // A repeated call must not rewind a running clock, so this check comes before the restart.
    if (playing_) return;
    cursor_.restart();
    playing_ = true;
}

// Rewinds as well as stopping, so there is no position to resume from: the next play() begins at
// 0.
void StreamingVideoPlayer::stop() {
    playing_ = false;
    cursor_.restart();
}

}  // namespace engine
