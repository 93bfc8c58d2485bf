#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/video/StreamingVideoPlayer.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/level/Dark.h"
#include "game/level/VideoCaptions.h"
#include "tests/support/EngineTest.h"

// The captions beside a streaming player that plays (in the game it is removed at the start, so
// they never show there); the trailer's seconds are the opening's nowTime, set here by hand.
namespace {

class VideoCaptionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
    }

    VideoCaptions& captions(std::vector<float> starts, std::vector<float> ends) {
        engine::SceneObject& openingObject = engine::createObject("BGPlan");
        opening_ = &openingObject.addComponent<Dark>();
        opening_->setEnabled(false);  // only its clock is wanted
        stream_ = &engine::createObject("StreamingTrailer").addComponent<engine::StreamingVideoPlayer>();
        stream_->setSource("VIdeo/VaultmereTrailler1009");
        label_ = &engine::createObject("txtCaptions").addComponent<engine::RichTextLabel>();
        label_->object().setActive(false);
        VideoCaptions& c = engine::createObject("Captions").addComponent<VideoCaptions>();
        c.dark = opening_;
        c.avPlayer = stream_;
        c.txtCaptions = label_;
        c.startSceondsArr = std::move(starts);
        c.endScendsArr = std::move(ends);
        frames(1);
        stream_->play();
        return c;
    }
    // The line shown at that second of the trailer, or "" when none is.
    std::string at(float second) {
        opening_->nowTime = second;
        frames(1);
        return label_->object().activeSelf() ? label_->text : "";
    }

    Dark* opening_ = nullptr;
    engine::StreamingVideoPlayer* stream_ = nullptr;
    engine::RichTextLabel* label_ = nullptr;
};

}  // namespace

TEST_F(VideoCaptionsTest, EachLineShowsFromItsStartToItsEndSecondInTheLanguageOfTheStart) {
    struct Case {
        bool chinese;
        const char* first;
        const char* seventh;
    } cases[] = {{false, "The project X is a biological genetics program", "Sure"},
                 {true, "工程X是一个绝密的尖端生化项目", "没问题"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chinese ? "Chinese" : "English");
        ChangeLanugue::isChinese = c.chinese;
        VideoCaptions& lines = captions({2, 7, 12, 18, 23, 29, 33, 36, 42, 49, 55}, {6, 11, 17, 22, 28, 32, 35, 41, 48, 54, 60});
        ChangeLanugue::isChinese = !c.chinese;  // a flip after the start changes nothing
        EXPECT_EQ(lines.CaptionsArr.size(), 11u);
        EXPECT_EQ(at(1.9f), "");
        EXPECT_EQ(at(2.0f), c.first);
        EXPECT_EQ(at(5.9f), c.first);
        EXPECT_EQ(at(6.0f), "");
        EXPECT_EQ(lines.index, 1);
        for (const float second : {7.0f, 11.0f, 12.0f, 17.0f, 18.0f, 22.0f, 23.0f, 28.0f, 29.0f, 32.0f}) at(second);
        EXPECT_EQ(at(33.0f), c.seventh);
        stream_->stop();  // the captions stand still while the stream does not play
        EXPECT_EQ(at(35.0f), c.seventh);
        EXPECT_EQ(lines.index, 6);
        TearDown();
        SetUp();
    }
}

TEST_F(VideoCaptionsTest, WithFewerTimesThanLinesItPlaysTheLinesItHasTimesFor) {
    ChangeLanugue::isChinese = false;
    VideoCaptions& lines = captions({1, 3}, {2});
    EXPECT_EQ(at(1.0f), "The project X is a biological genetics program");
    EXPECT_EQ(at(2.0f), "");
    EXPECT_EQ(at(3.0f), "");
    EXPECT_EQ(at(40.0f), "");
    EXPECT_EQ(lines.index, 1);
}
