#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputClasses.h"
#include "engine/input/TrackedPoseDriver.h"
#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

class TrackedPoseDriverTest : public inputtest::InputTest {};

// Writes down where its object is when its frame step runs.
class HeadPoseReader : public Component {
public:
    static constexpr const char* kClassName = "HeadPoseReader";
    void onFrameStep() override { seen = transform().findChild("Head")->localPosition(); }
    Vec3 seen;
};

}  // namespace

TEST_F(TrackedPoseDriverTest, TheObjectTakesTheTrackedPoseBeforeOtherFrameStepsAndKeepsItsOwnUntilTracked) {
    registerInputClasses();  // the driver's execution priority
    SceneObject& rig = createObject("Rig");
    HeadPoseReader& reader = rig.addComponent<HeadPoseReader>();  // made first, steps first without a priority
    SceneObject& head = createObject("Head");
    head.transform().setParent(&rig.transform(), false);
    head.transform().setLocalPosition({0, 1.6f, 0});
    head.addComponent<TrackedPoseDriver>().node = HandNode::Head;
    frames(1);
    EXPECT_EQ(head.transform().localPosition(), (Vec3{0, 1.6f, 0}));  // nothing tracked yet

    next(PoseEvent{HandNode::Head, {0.1f, 1.7f, 0}, Quat::fromEuler(0, 90, 0), true});
    frames(1);
    EXPECT_EQ(reader.seen, (Vec3{0.1f, 1.7f, 0}));
    EXPECT_TRUE(near(head.transform().forward(), Vec3::right()));

    next(PoseEvent{HandNode::Head, {0, 0, 0}, Quat::identity(), false});  // lost: stays where it was
    frames(1);
    EXPECT_EQ(head.transform().localPosition(), (Vec3{0.1f, 1.7f, 0}));
}
