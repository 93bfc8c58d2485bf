/*
 * Plays the end credits from the moment their object is shown and checks what they display over 25
 * seconds. The fixture builds a small stand of credits, label, buttons and hidden controls;
 * watch() activates the credits and samples the label every 32 frames, and expected() lays out the
 * same samples from a list of lines. Both must give 50 entries for the comparison to hold. The
 * language flag has to be set before watch() starts the credits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MSGManager.h"
#include "game/level/Staffer.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts how often the shared BGM event is raised, so the test can tell one request for the music
// from none or several.
class BGMCount : public engine::Component {
public:
    int heard = 0;
    void onCreated() override { MSGManager::Instance().BGM.add(*this, &BGMCount::BGM); }
    // The manager is reached through a shared instance, so the handler is taken off again when
    // this component goes, in step with the add above.
    void onDestroyed() override { MSGManager::Instance().BGM.remove(*this, &BGMCount::BGM); }
    void BGM() { ++heard; }
};

// The end credits object, inactive until the end's fade shows it, with its label, backdrop and
// buttons; the touch controls and the crosshair that it hides.
class StafferTest : public testsupport::EngineTest {
protected:
    engine::SceneObject* credits = nullptr;
    engine::RichTextLabel* label = nullptr;
    engine::SceneObject* backdrop = nullptr;
    engine::SceneObject* reset = nullptr;
    engine::SceneObject* restart = nullptr;
    engine::SceneObject* controls = nullptr;
    BGMCount* music = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        mainCamera({1, 1.6f, 2});
        credits = &engine::createObject("TEXT");
        // Made inactive before Staffer is added, so that the credits do not begin while the
        // fixture is still filling in the references. watch() starts them.
        credits->setActive(false);
        Staffer& staffer = credits->addComponent<Staffer>();
        engine::SceneObject& thanks = child("Thanks");
        label = &thanks.addComponent<engine::RichTextLabel>();
        staffer.ThanksT = &thanks.transform();
        staffer.BGPanel = backdrop = &child("BGPanel");
        staffer.Reset = reset = &child("Reset");
        staffer.Restart = restart = &child("Restart");
        for (engine::SceneObject* hidden : {backdrop, reset, restart}) hidden->setActive(false);
        staffer.TapwellControlsCanvas = controls = &engine::createObject("TouchControls");
        staffer.CrossHair = &engine::createObject("crossHair");
        music = &engine::createObject("Music").addComponent<BGMCount>();
    }
    engine::SceneObject& child(const char* name) const {
        engine::SceneObject& o = engine::createObject(name);
        o.transform().setParent(&credits->transform());
        return o;
    }
    // What the label shows at each half second from 0 to 25 s ("" while hidden), and when the
    // buttons came.
    std::vector<std::string> watch(int& buttonsAt) const {
        std::vector<std::string> seen;
        // Stays -1 if the two buttons are never active together.
        buttonsAt = -1;
        credits->setActive(true);
        for (int frame = 0; frame <= 64 * 25; ++frame) {
            // Samples fall at frames 16, 48 and so on to 1584, the middle of each half second at
            // 64 frames a second. A change on a half-second boundary is thus 16 frames away and a
            // frame of drift does not matter.
            if (frame % 32 == 16) seen.push_back(label->object().activeInHierarchy() ? label->text : "");
            if (buttonsAt < 0 && reset->activeSelf() && restart->activeSelf()) buttonsAt = frame;
            frames(1);
        }
        return seen;
    }
};

std::vector<std::string> expected(const std::vector<std::string>& lines) {
    std::vector<std::string> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Ten halves are the 5 seconds of a line and two more the 1 second gap. The last line
        // fills its own gap and the two closing samples: 4 * 12 + 2 = 50 for four lines.
        for (int half = 0; half < 10; ++half) seen.push_back(lines[i]);
        for (int half = 0; half < 2; ++half) seen.push_back(i + 1 < lines.size() ? "" : lines[i]);
    }
    seen.push_back(lines.back());
    seen.push_back(lines.back());
    return seen;
}

}  // namespace

TEST_F(StafferTest, FourLinesOfFiveSecondsWithGapsThenTheButtonsAndTheLastLineStays) {
    ChangeLanugue::isChinese = false;
    int buttonsAt = 0;
    const std::vector<std::string> seen = watch(buttonsAt);
    EXPECT_EQ(seen, expected({"To Be Continue.", "Thanks For Everyone Who Is Supports Us.",
                              "Thanks For Everyone Who Is Looking Forward To Us.", "SEE YOU SOON"}));
    // Four lines of 5 + 1 seconds end at 24 seconds, frame 1536, with two frames of leeway.
    EXPECT_NEAR(buttonsAt, 24 * 64, 2);
    EXPECT_EQ(music->heard, 1);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    // Placed before the camera, facing as it does.
    const engine::Transform& view = engine::Camera::main()->transform();
    // The credits stand 1.6 units ahead of the camera along its view.
    EXPECT_LT(engine::distance(credits->transform().position(), view.position() + view.forward() * 1.6f), 1e-4f);
}

TEST_F(StafferTest, InChineseItShowsTheChineseLines) {
    ChangeLanugue::isChinese = true;
    int buttonsAt = 0;
    const std::vector<std::string> seen = watch(buttonsAt);
    EXPECT_EQ(seen, expected({"未完待续", "感谢每一个支持我们的人", "感谢每一位期待我们的人", "很快与您相见"}));
    EXPECT_NEAR(buttonsAt, 24 * 64, 2);
}
