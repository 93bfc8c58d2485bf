#pragma once

#include <string>

#include "engine/audio/PlayCursor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Plays a stream named by a web address or a file path, shown on a display object. Nothing is
// fetched or decoded: a headless clock runs in unscaled time in the player's frame step, up to
// the length when one is set (0 plays until stopped). A disabled player, or one on an inactive
// object, is stopped and refuses to play.
class StreamingVideoPlayer : public Component {
public:
    static constexpr const char* kClassName = "StreamingVideoPlayer";
    static void describe(ClassBuilder& b);

    StreamingVideoPlayer() = default;

    void onCreated() override;
    void onFrameStep() override;
    void onDisabled() override;

    const std::string& source() const { return source_; }
    void setSource(std::string source) { source_ = std::move(source); }
    const Ref<SceneObject>& display() const { return display_; }
    void setDisplay(Ref<SceneObject> display) { display_ = std::move(display); }
    float length() const { return length_; }
    // Seconds, 0 or more; anything else is refused with a log line.
    void setLength(float seconds);

    // Sets the display object active or inactive.
    void showDisplay(bool shown);

    // From 0; a playing player goes on.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return cursor_.seconds(); }

private:
    bool validLength(float seconds) const;

    std::string source_;
    Ref<SceneObject> display_;
    float length_ = 0.0f;

    bool playing_ = false;
    PlayCursor cursor_;
};

}  // namespace engine
