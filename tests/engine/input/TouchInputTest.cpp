#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/input/InputTest.h"

using namespace engine;
using inputtest::InputTest;

namespace {

// One frame: what arrives in it, and what the first touch reads afterwards.
struct Step {
    std::optional<TouchEvent> event;
    size_t count;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

class TouchTest : public InputTest {
protected:
    void run(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            if (s.event) next(*s.event);
            frames(1);
            ASSERT_EQ(input().touchCount(), s.count) << "frame " << i + 1;
            if (s.count == 0) continue;
            const Touch t = input().touch(0);
            EXPECT_EQ(t.fingerId, 3) << "frame " << i + 1;
            EXPECT_EQ(t.phase, s.phase) << "frame " << i + 1;
            EXPECT_EQ(t.position, s.position) << "frame " << i + 1;
            EXPECT_EQ(t.deltaPosition, s.delta) << "frame " << i + 1;
        }
    }
};

}  // namespace

TEST_F(TouchTest, AFingerGoesThroughItsPhasesAndShowsItsEndForOneFrame) {
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        run({
            {TouchEvent{3, TouchPhase::Began, {10, 20}}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
            {std::nullopt, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
            {TouchEvent{3, TouchPhase::Moved, {14, 17}}, 1, TouchPhase::Moved, {14, 17}, {4, -3}},
            {TouchEvent{3, TouchPhase::Moved, {14, 17}}, 1, TouchPhase::Stationary, {14, 17}, {0, 0}},
            {TouchEvent{3, end, {15, 17}}, 1, end, {15, 17}, {1, 0}},
            {std::nullopt, 0, end, {}, {}},
        });
    }
}

TEST_F(TouchTest, ATapWithinOneFrameBeginsThenEndsTheNextFrame) {
    next(TouchEvent{3, TouchPhase::Began, {10, 20}});
    next(TouchEvent{3, TouchPhase::Ended, {12, 20}});
    run({
        {std::nullopt, 1, TouchPhase::Began, {10, 20}, {0, 0}},
        {std::nullopt, 1, TouchPhase::Ended, {12, 20}, {2, 0}},
        {std::nullopt, 0, TouchPhase::Ended, {}, {}},
    });
}

TEST_F(TouchTest, FingersAreListedInTheOrderTheyWentDown) {
    next(TouchEvent{7, TouchPhase::Began, {1, 1}});
    next(TouchEvent{2, TouchPhase::Began, {2, 2}});
    frames(1);
    next(TouchEvent{7, TouchPhase::Ended, {1, 1}});
    next(TouchEvent{5, TouchPhase::Began, {3, 3}});
    frames(2);
    ASSERT_EQ(input().touchCount(), 2u);
    EXPECT_EQ(input().touch(0).fingerId, 2);
    EXPECT_EQ(input().touch(1).fingerId, 5);
}

TEST_F(TouchTest, EventsThatDoNotFitTheFingersDownAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct Case {
        TouchEvent event;
        const char* logged;
    } cases[] = {
        {{4, TouchPhase::Moved, {1, 1}}, "finger 4 refused: that finger is not down"},
        {{4, TouchPhase::Ended, {1, 1}}, "finger 4 refused: that finger is not down"},
        {{3, TouchPhase::Began, {1, 1}}, "finger 3 refused: that finger is already on the screen"},
        {{-1, TouchPhase::Began, {1, 1}}, "finger -1 refused: finger ids start at 0"},
        {{3, TouchPhase::Moved, {nan, 1}}, "finger 3 refused: a position that is not finite"},
    };
    next(TouchEvent{3, TouchPhase::Began, {10, 20}});
    frames(1);
    for (const Case& c : cases) {
        log().clear();
        next(c.event);
        frames(1);
        EXPECT_TRUE(log().contains(c.logged)) << c.logged;
        ASSERT_EQ(input().touchCount(), 1u) << c.logged;
        EXPECT_EQ(input().touch(0).position, (Vec2{10, 20})) << c.logged;
    }
    const Touch outside = input().touch(1);
    EXPECT_EQ(outside.fingerId, -1);
    EXPECT_TRUE(log().contains("no touch 1 (1 down)"));
}
