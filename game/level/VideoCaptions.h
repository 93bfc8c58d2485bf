#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichTextLabel;
class StreamingVideoPlayer;
class VideoPlayer;
}  // namespace engine

class Dark;

// The trailer's captions in the language of the moment it starts: while the streaming player
// plays, each line shows from its start second to its end second of the trailer played so far
// (the opening's nowTime), one after the other. With fewer times than lines it plays as many
// lines as it has times for.
class VideoCaptions : public engine::Component {
public:
    static constexpr const char* kClassName = "VideoCaptions";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<Dark> dark;
    engine::Ref<engine::StreamingVideoPlayer> avPlayer;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RichTextLabel> txtCaptions;
    std::vector<std::string> CaptionsArr;
    std::vector<float> startSceondsArr;
    std::vector<float> endScendsArr;
    int index = 0;  // the next line

    void onStarted() override;
    void onFrameStep() override;

private:
    size_t lineCount() const;
};
