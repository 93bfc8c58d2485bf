#include <string>
#include <vector>

#include "engine/core/PoseChanges.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

class PoseWatchTest : public testsupport::EngineTest {
protected:
    // The names of the objects whose watches the queue hands back, with the positions they read.
    static std::vector<std::string> drained(PoseChanges& queue) {
        std::vector<std::string> names;
        queue.drain([&names](PoseWatch& watch) { names.push_back(watch.transform()->object().name()); });
        return names;
    }

    // root > middle > (left, right)
    void SetUp() override {
        EngineTest::SetUp();
        root = &createObject("root").transform();
        middle = &createObject("middle").transform();
        left = &createObject("left").transform();
        right = &createObject("right").transform();
        middle->setParent(root, false);
        left->setParent(middle, false);
        right->setParent(middle, false);
    }

    Transform* root = nullptr;
    Transform* middle = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(PoseWatchTest, AWatchIsQueuedOnceForEveryChangeAboveItUntilDrained) {
    PoseChanges queue;
    PoseWatch watch;
    watch.watch(*left, queue);
    EXPECT_EQ(drained(queue), Names{"left"}) << "queued when it starts";
    EXPECT_TRUE(queue.empty());

    root->setPosition({1, 0, 0});
    middle->setLocalEulerAngles({0, 90, 0});
    left->setLocalPosition({0, 0, 1});
    EXPECT_EQ(drained(queue), Names{"left"});
    right->setLocalPosition({5, 5, 5});
    EXPECT_TRUE(queue.empty()) << "a sibling's move is not its own";
    left->setParent(right, true);
    EXPECT_EQ(drained(queue), Names{"left"});
}

// A change stops marking at a transform already marked. Each system's queue still hears of every
// watched pose below, whichever system looked first.
TEST_F(PoseWatchTest, EveryQueueHearsOfChangesBelowWhatAnotherQueueAlreadyRefreshed) {
    PoseChanges physics;
    PoseChanges sight;
    PoseWatch leftForPhysics;
    PoseWatch rightForSight;
    leftForPhysics.watch(*left, physics);
    rightForSight.watch(*right, sight);
    drained(physics);
    drained(sight);

    root->setPosition({0, 2, 0});
    EXPECT_EQ(drained(physics), Names{"left"});  // refreshes root, middle and left, not right
    root->setPosition({0, 3, 0});
    EXPECT_EQ(drained(physics), Names{"left"});
    EXPECT_EQ(drained(sight), Names{"right"}) << "queued once for both moves";
    EXPECT_TRUE(near(right->position(), (Vec3{0, 3, 0})));

    middle->setLocalPosition({1, 0, 0});
    PoseWatch lateLeftForSight;
    lateLeftForSight.watch(*left, sight);  // watching a pose already out of date
    root->setPosition({0, 4, 0});
    EXPECT_EQ(drained(sight), (Names{"right", "left"}));
}

TEST_F(PoseWatchTest, AWatchStoppedOrLeftByItsTransformIsNeverHandedBack) {
    PoseChanges queue;
    PoseWatch stopped;
    PoseWatch orphaned;
    stopped.watch(*left, queue);
    orphaned.watch(*right, queue);
    stopped.stop();
    destroy(right->object());
    frames(1);  // the object is freed
    EXPECT_TRUE(drained(queue).empty());
    EXPECT_EQ(orphaned.transform(), nullptr);
    root->setPosition({1, 1, 1});
    EXPECT_TRUE(queue.empty());
}
