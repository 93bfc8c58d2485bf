/*
 * Steps through timed captions, one index at a time, against the opening's clock. The start step
 * appends the lines of the current language; each frame then compares the clock with the times at
 * the current index, shows the line, and hides it and moves on once its end is reached. Lines,
 * starts and ends are matched by position, so the three lists must keep the same order.
 */
#include "game/level/VideoCaptions.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/video/StreamingVideoPlayer.h"
#include "engine/video/VideoPlayer.h"
#include "game/framework/ChangeLanugue.h"
#include "game/level/Dark.h"
#include "game/ui/language/LanguageData.h"

void VideoCaptions::describe(engine::ClassBuilder& b) {
    b.field("dark", &VideoCaptions::dark);
    b.field("avPlayer", &VideoCaptions::avPlayer);
    b.field("videoPlayer", &VideoCaptions::videoPlayer);
    b.field("txtCaptions", &VideoCaptions::txtCaptions);
    b.field("CaptionsArr", &VideoCaptions::CaptionsArr);
    b.field("startSceondsArr", &VideoCaptions::startSceondsArr);
    b.field("endScendsArr", &VideoCaptions::endScendsArr);
    b.field("index", &VideoCaptions::index);
}

void VideoCaptions::onStarted() {
    const auto& lines = ChangeLanugue::isChinese ? LanguageData::c_VideoCaptions : LanguageData::e_VideoCaptions;
    // Lines already stored in the field stay in front and take the first times.
    CaptionsArr.insert(CaptionsArr.end(), lines.begin(), lines.end());
    if (!videoPlayer) videoPlayer = object().getComponent<engine::VideoPlayer>();
}

// Every failure of this step is ignored, so each link is looked at without a complaint: without
// the streaming player, the opening or the label the captions simply stand still.
void VideoCaptions::onFrameStep() {
    const engine::StreamingVideoPlayer* stream = engine::optionalLink(avPlayer);
    const Dark* opening = engine::optionalLink(dark);
    engine::RichTextLabel* label = engine::optionalLink(txtCaptions);
    // The negative test has to come before the cast below, which would turn -1 into a huge
    // unsigned number.
    if (!stream || !stream->isPlaying() || !opening || !label || index < 0) return;
    const size_t line = static_cast<size_t>(index);
    if (line >= lineCount() || opening->nowTime < startSceondsArr[line]) return;
    label->text = CaptionsArr[line];
    label->object().setActive(true);
    // With start 2 and end 5, nothing happens at 1.9, the line is set again each frame from 2 on,
    // and at 5 it is hidden and the index advances. At most one line is finished per frame.
    if (opening->nowTime < endScendsArr[line]) return;
    label->object().setActive(false);
    ++index;
}

// The shortest list sets the limit, which keeps all three lookups in range: 6 lines, 5 starts and
// 4 ends give 4.
size_t VideoCaptions::lineCount() const {
    return std::min({CaptionsArr.size(), startSceondsArr.size(), endScendsArr.size()});
}
