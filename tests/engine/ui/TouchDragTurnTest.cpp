/*
 * Checks that a finger dragged over free screen yaws the rig, and that drags begun on a control,
 * outside touch mode or in stopped time do not. Each case presses, runs a frame, moves, runs a
 * frame, compares the yaw and lifts its fingers. The cases share one scene, so the loop has to put
 * rotation, touch mode and time scale back itself.
 */
#include <functional>
#include <vector>

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/TouchMode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TouchDragTurn.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/input/InputTest.h"

using namespace engine;

namespace {

// A rig with its locomotion provider, a screen canvas with a button at (100, 100) and a joystick
// centred at (400, 100), and the drag turn on the canvas; touch mode on.
class TouchDragTurnTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        TouchMode::set(true);
        rig = &createObject("rig");
        LocomotionProvider& provider = rig->addComponent<LocomotionProvider>();
        SceneObject& canvas = createObject("Touch");
        canvas.addComponent<Canvas>();
        turn = &canvas.addComponent<TouchDragTurn>();
        turn->locomotion = provider;
        SceneObject& button = createObject("Button");
        button.transform().setParent(&canvas.transform(), false);
        // Adding the image also brings the UIRect that the next line dereferences.
        button.addComponent<UIImage>();
        button.getComponent<UIRect>()->anchoredPosition = {100, 100};
        SceneObject& stick = createObject("Stick");
        stick.transform().setParent(&canvas.transform(), false);
        stick.addComponent<OnScreenJoystick>().centre = {400, 100};
    }

    // Folds angles above 180 to the negative side, so a left turn read as 355 compares as -5.
    float yaw() const {
        const float y = rig->transform().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    SceneObject* rig = nullptr;
    TouchDragTurn* turn = nullptr;
};

}  // namespace

TEST_F(TouchDragTurnTest, AFingerDraggedOverFreeScreenTurnsTheViewAndOneOnAControlDoesNot) {
    using Events = std::vector<TouchEvent>;
    // The expected yaw is 0.2 degrees per pixel of sideways travel: 50 pixels right give 10, 25
    // left give -5, and the 20 pixels of vertical travel in the first case add nothing. In the
    // last case the second finger's 100 pixels left would take away 20 if it counted, so a result
    // of 10 shows that only the first finger turns.
    const struct Case {
        const char* name;
        std::function<void()> before;
        Events down, drag;
        float yaw;
    } cases[] = {
        {"to the right on free screen", [] {}, {{0, TouchPhase::Began, {900, 500}}}, {{0, TouchPhase::Moved, {950, 480}}}, 10},
        {"to the left on free screen", [] {}, {{0, TouchPhase::Began, {900, 500}}}, {{0, TouchPhase::Moved, {875, 500}}}, -5},
        {"from the button", [] {}, {{0, TouchPhase::Began, {100, 100}}}, {{0, TouchPhase::Moved, {150, 100}}}, 0},
        {"from the joystick", [] {}, {{0, TouchPhase::Began, {400, 100}}}, {{0, TouchPhase::Moved, {450, 100}}}, 0},
        {"outside touch mode", [] { TouchMode::set(false); }, {{0, TouchPhase::Began, {900, 500}}},
         {{0, TouchPhase::Moved, {950, 500}}}, 0},
        {"while the world stands still", [] { time().setScale(0.0f); }, {{0, TouchPhase::Began, {900, 500}}},
         {{0, TouchPhase::Moved, {950, 500}}}, 0},
        {"a second finger while the first turns",
         [] {},
         {{0, TouchPhase::Began, {900, 500}}, {1, TouchPhase::Began, {700, 500}}},
         {{0, TouchPhase::Moved, {950, 500}}, {1, TouchPhase::Moved, {600, 500}}},
         10},
    };
    for (const Case& c : cases) {
        rig->transform().setRotation(Quat::identity());
        c.before();
        // The press gets a frame of its own, so that the starting point is known before the finger
        // moves.
        for (const TouchEvent& e : c.down) next(e);
        frames(1);
        for (const TouchEvent& e : c.drag) next(e);
        frames(1);
        EXPECT_NEAR(yaw(), c.yaw, 1e-3f) << c.name;
        // Every finger is lifted where its drag ended, because the next case presses finger 0
        // again and must not find it still held.
        for (const TouchEvent& e : c.drag) next(TouchEvent{e.fingerId, TouchPhase::Ended, e.position});
        frames(2);
        EXPECT_FALSE(turn->turning()) << c.name;
        // Undoes whatever before() changed; otherwise the cases after "outside touch mode" would
        // pass or fail for the wrong reason.
        TouchMode::set(true);
        time().setScale(1.0f);
    }
}
