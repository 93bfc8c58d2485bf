#include "engine/core/Link.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Each frame step needs its target, then counts; a landing sound it may lack is played when set.
class NeedsTarget : public Component {
public:
    static constexpr const char* kClassName = "NeedsTarget";
    void onFrameStep() override {
        need(*this, target, "target").setName("reached");
        ++steps;
        if (SceneObject* sound = optionalLink(landing)) sound->setName("landed");
    }
    Ref<SceneObject> target;
    Ref<SceneObject> landing;
    int steps = 0;
};

// A sound it lacks skips the playing alone; the rest of the step goes on.
class PlaysWhatItHas : public Component {
public:
    static constexpr const char* kClassName = "PlaysWhatItHas";
    void onFrameStep() override {
        if (SceneObject* sound = needForPart(*this, source, "source")) sound->setName("played");
        ++steps;
    }
    Ref<SceneObject> source;
    int steps = 0;
};

class MissingLinkTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(MissingLinkTest, AMissingLinkEndsEveryStepThatMeetsItAndIsLoggedOncePerComponentAndLink) {
    NeedsTarget& first = createObject("first").addComponent<NeedsTarget>();
    NeedsTarget& second = createObject("second").addComponent<NeedsTarget>();
    frames(3);
    EXPECT_EQ(first.steps, 0);
    EXPECT_EQ(second.steps, 0);
    EXPECT_EQ(log().count("NeedsTarget.target is missing"), 2u);
    EXPECT_EQ(log().count("NeedsTarget.frame step on \"first\": NeedsTarget.target is missing"), 1u);

    SceneObject& target = createObject("target");
    first.target = target;
    frames(1);
    EXPECT_EQ(first.steps, 1);
    EXPECT_EQ(target.name(), "reached");

    destroy(target);  // gone again: the step ends again, with nothing more in the log
    frames(3);
    EXPECT_EQ(first.steps, 2);  // the frame of the destroy still found it
    EXPECT_EQ(log().count("NeedsTarget.target is missing"), 2u);
}

TEST_F(MissingLinkTest, AnOptionalLinkLeftOutIsSkippedWithoutALogLine) {
    NeedsTarget& c = createObject("c").addComponent<NeedsTarget>();
    c.target = createObject("target");
    frames(2);
    EXPECT_EQ(c.steps, 2);
    SceneObject& landing = createObject("landing");
    c.landing = landing;
    frames(1);
    EXPECT_EQ(landing.name(), "landed");
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(MissingLinkTest, APartThatNeedsAMissingLinkIsSkippedAloneAndLoggedOnce) {
    PlaysWhatItHas& c = createObject("c").addComponent<PlaysWhatItHas>();
    frames(3);
    EXPECT_EQ(c.steps, 3);
    EXPECT_EQ(log().count("PlaysWhatItHas on \"c\": PlaysWhatItHas.source is missing; what needs it is skipped"), 1u);
    SceneObject& source = createObject("source");
    c.source = source;
    frames(1);
    EXPECT_EQ(source.name(), "played");
}
