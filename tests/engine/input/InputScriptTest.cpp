/*
 * Parses input scripts, plays them through a real engine and compares what arrives, and in which
 * frame, with what the lines ask for. A script's text is checked against a fixed vocabulary,
 * turned into a player and added as a second backend beside the scripted one. Callbacks then write
 * each action phase with its frame number into seen_. Tests move the engine on with frames(), so
 * the number of frames run before a scene load or a moved object decides the result. The last test
 * covers text that does not parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/ScriptCommands.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/render/Camera.h"
#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

class InputScriptTest : public inputtest::InputTest {
protected:
    // The vocabulary that parse accepts: action names, events a wait may name, and commands with
    // the count of numbers they take. Names outside it are errors, which is how "Jump" and
    // "landed" are refused further down.
    static InputScriptWords words() {
        return {{"RightTrigger", "RightA", "RightB", "LeftStick"},
                {TraceSink::kSceneLoaded, TraceSink::kTimeScale},
                {{"teleport", 3}, {"end-run", 0}}};
    }
    static InputScript parsed(const std::string& text) {
        InputScript::Result result = InputScript::parse(text, "run.txt", words());
        EXPECT_EQ(result.error, "");
        // A script that fails to parse has already failed the check above; the empty one returned
        // here lets the test go on without reading a missing result.
        return result.ok() ? *result.script : InputScript{};
    }
    // Plays the script beside the scripted backend and writes down every action phase.
    void play(const std::string& text) {
        // Add the player before running frames: the times in a script count from the first frame,
        // and seen_ records the engine's own frame number.
        input().addExtraBackend(std::make_unique<InputScriptPlayer>(parsed(text)));
        for (const char* name : {"RightTrigger", "RightA", "RightB", "LeftStick"}) {
            for (const ActionPhase phase : {ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled}) {
                input().action(name).addCallback(phase, [this](const ActionContext& c) {
                    seen_.push_back(std::to_string(time().frameCount()) + " " + c.actionName + " " + phaseName(c.phase) +
                                    " " + numberText(c.vec2.x) + "," + numberText(c.vec2.y));
                });
            }
        }
    }
    static void loadScene(const char* name) {
        // Registers an empty scene under the name, then asks for it. The load is carried out by a
        // later frame, so the tests run one after this call.
        scenes().add(name, [] {});
        scenes().load(name);
    }

    std::vector<std::string> seen_;
};

}  // namespace

TEST_F(InputScriptTest, AScriptPlaysEachKindOfInputOnItsFrameAndCountsOnFromTheEventItWaitsFor) {
    // Frames last 1/64 s, so 0.0625s falls on frame 4. A stick that leaves zero gives started and
    // performed, a further change gives performed alone, and a return to zero gives canceled. The
    // two-frame hold from frame 6 releases in frame 8. After the wait, times count from the event:
    // 1f means one frame after the scene has loaded.
    play(R"(# every kind of line
2f press RightTrigger
2f key down Space   # a note after a line
3f release RightTrigger
0.0625s set LeftStick 0 1
5f set LeftStick 0.5 1
6f set LeftStick 0 0
6f hold RightB 2
6f mouse move 10 20
6f mouse down left
7f mouse up left
7f touch down 3 100 200
8f touch move 3 110 200
9f pose head 0 0.1 0 0 90 0
wait-until scene-loaded scene="Great Hall"
1f press RightA
0.5s release RightA
)");
    next(KeyEvent{Key::Enter, true});  // the other backend still delivers
    frames(1);
    EXPECT_TRUE(input().keyDown(Key::Enter));
    // This is frame 2, when the script's first lines fall due.
    frames(1);
    EXPECT_TRUE(input().keyDown(Key::Space));
    // Runs to frame 6, where the mouse lines fall due.
    frames(4);
    EXPECT_EQ(input().mousePosition(), (Vec2{10, 20}));
    EXPECT_TRUE(input().mouseButtonDown(MouseButton::Left));
    frames(1);
    EXPECT_TRUE(input().mouseButtonUp(MouseButton::Left));
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(input().touch(0).position, (Vec2{110, 200}));
    frames(1);
    const TrackedPose head = input().trackedPose(HandNode::Head);
    EXPECT_TRUE(head.tracked);
    EXPECT_TRUE(near(head.position, Vec3{0, 0.1f, 0}));
    // A yaw of 90 degrees turns forward into right, which shows that the last three numbers of a
    // pose are angles in degrees.
    EXPECT_TRUE(near(head.rotation * Vec3::forward(), Vec3::right()));

    frames(1);
    loadScene("Great Hall");  // loaded at the end of frame 11
    frames(1);
    // Long enough to pass frame 43: the load at frame 11 plus 32 frames for half a second.
    frames(40);
    const std::vector<std::string> expected = {
        "2 RightTrigger started 1,0",   "2 RightTrigger performed 1,0", "3 RightTrigger canceled 0,0",
        "4 LeftStick started 0,1",      "4 LeftStick performed 0,1",    "5 LeftStick performed 0.5,1",
        "6 LeftStick canceled 0,0",     "6 RightB started 1,0",         "6 RightB performed 1,0",
        "8 RightB canceled 0,0",        "12 RightA started 1,0",        "12 RightA performed 1,0",
        "43 RightA canceled 0,0",  // 11/64 s + 0.5 s
    };
    EXPECT_EQ(seen_, expected);
}

// The hold spans frames 5 to 8. The wait begins once the hold's press is delivered, so the load in
// frame 5 counts and RightB follows two frames later, in frame 7, ahead of RightA's release.
TEST_F(InputScriptTest, AWaitListensOnceTheLinesAboveItAreDeliveredWithoutWaitingForAHoldsRelease) {
    play("5f hold RightA 3\nwait-until scene-loaded\n2f press RightB\n");
    loadScene("Early");  // loaded in frame 1: too early
    frames(4);
    loadScene("Late");  // loaded in frame 5, while RightA is held
    frames(5);
    const std::vector<std::string> expected = {"5 RightA started 1,0", "5 RightA performed 1,0",
                                               "7 RightB started 1,0", "7 RightB performed 1,0",
                                               "8 RightA canceled 0,0"};
    EXPECT_EQ(seen_, expected);
}

// The aim gives a world direction, while the driver works on a head below a turned rig. Facing +z
// from a rig that faces +x therefore needs the rig's 90 degrees taken out of the head's pose.
TEST_F(InputScriptTest, AnAimTurnsTheTrackedObjectToFaceItsTargetWhereItStandsWhenDue) {
    SceneObject& space = createObject("Camera Offset");
    space.transform().setPosition({0, 1.6f, 0});
    space.transform().setEulerAngles({0, 90, 0});  // the rig faces +x
    SceneObject& head = createObject("Main Camera");
    head.transform().setParent(&space.transform(), false);
    head.addComponent<TrackedPoseDriver>().node = HandNode::Head;
    SceneObject& zombie = createObject("Zombie");
    SceneObject& zombieHead = createObject("head");
    zombieHead.transform().setParent(&zombie.transform(), false);
    // Puts the target level with the tracked head, so that the expected direction has no tilt.
    zombieHead.transform().setLocalPosition({0, 1.6f, 0});
    zombie.transform().setPosition({5, 0, 0});
    play("3f aim head at \"Zombie/head\"\n4f aim head at Nobody\n5f aim head at \"Pool/Zombie(Clone)/head\"\n");
    frames(2);
    zombie.transform().setPosition({0, 0, 5});  // where it is when the line falls due counts
    // Runs frames 3 and 4: the aim at the zombie, then the aim at a name that does not exist,
    // which logs and leaves the head as it was.
    frames(2);
    EXPECT_TRUE(near(head.transform().forward(), Vec3::forward()));
    EXPECT_TRUE(log().contains("no object \"Nobody\" to aim at"));
    // A root named with slashes, as a pooled creature is.
    SceneObject& pooled = createObject("Pool/Zombie(Clone)");
    SceneObject& pooledHead = createObject("head");
    pooledHead.transform().setParent(&pooled.transform(), false);
    pooled.transform().setPosition({-5, 1.6f, 0});
    frames(1);
    EXPECT_TRUE(near(head.transform().forward(), Vec3{-1, 0, 0}));
}

TEST_F(InputScriptTest, ATouchAtAnObjectFallsWhereTheMainCameraSeesItWhenDue) {
    SceneObject& view = createObject("Main Camera");
    // The tag is what makes this the main camera, through which the touch finds its place on the
    // screen.
    view.setTag(Camera::kMainTag);
    const Camera& camera = view.addComponent<Camera>();
    SceneObject& button = createObject("Button");
    button.transform().setPosition({0, 0, 3});
    play("3f touch down 2 at Button\n3f touch up 2 at Button\n4f touch down 3 at Nobody\n");
    frames(2);
    button.transform().setPosition({0.5f, 0.2f, 3});  // where it is when the line falls due counts
    frames(1);
    // Down and up fall in the same frame, yet the finger is still counted in it, so a quick tap is
    // not lost.
    ASSERT_EQ(input().touchCount(), 1u);
    // Uses the button's moved position, so a position taken when the script was parsed or added
    // would fail the comparison.
    const Vec3 seen = camera.worldToScreenPoint(button.transform().position());
    EXPECT_EQ(input().touch(0).position, (Vec2{seen.x, seen.y}));
    EXPECT_EQ(input().touch(0).fingerId, 2);
    frames(1);
    EXPECT_TRUE(log().contains("no object \"Nobody\" before a main camera to touch"));
}

// The press stands above the command in the script and shares its frame, but the command still
// reads the trigger as up. Commands run ahead of the frame's input, whatever the order of their
// lines.
TEST_F(InputScriptTest, ACommandRunsOnItsFrameBeforeThatFramesInputAndCountsFromItsWait) {
    std::vector<std::string> ran;
    // Reads three numbers without checking the size; the vocabulary gives teleport a count of 3,
    // and parse refuses a line with any other count.
    ScriptCommands::offer("teleport", 3, [&ran](const std::vector<float>& numbers) {
        ran.push_back(std::to_string(time().frameCount()) + " teleport " + numberText(numbers[0]) + "," +
                      numberText(numbers[1]) + "," + numberText(numbers[2]) + " fire " +
                      (input().action("RightTrigger").isPressed() ? "down" : "up"));
    });
    play("3f press RightTrigger\n3f teleport 1 -2 0.5\nwait-until scene-loaded\n2f end-run\n");
    frames(5);
    loadScene("Hall");  // loaded in frame 5
    frames(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"3 teleport 1,-2,0.5 fire up"}));
    // The vocabulary knows end-run, so the script parses, but no handler was offered. That is
    // found when the line falls due, and it ends in a log line.
    EXPECT_TRUE(log().contains("the command \"end-run\" is not offered here"));  // due in frame 7
}

// Each message gives file, line and reason. Blank lines count, so the third line is reported as 3.
// Mixed units are compared as time: 1s is 64 frames, so 63f after it goes backwards. The list of
// commands in the "jump" message ends with the vocabulary's own teleport and end-run.
TEST_F(InputScriptTest, AScriptWithAnythingWrongIsRefusedWithItsFileLineAndWhatIsWrong) {
    const struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"2f press Jump", "run.txt:1: unknown action \"Jump\""},
        {"1f press RightA\n\n0f release RightA", "run.txt:3: the time goes backwards: 0f after 1f"},
        {"1s press RightA\n63f release RightA", "run.txt:2: the time goes backwards: 63f after 1s"},
        {"press RightA", "run.txt:1: a line starts with its time (like 120f or 2.5s) or wait-until, not \"press\""},
        {"\"\" press RightA", "run.txt:1: a line starts with its time (like 120f or 2.5s) or wait-until, not \"\""},
        {"1.5f press RightA", "run.txt:1: a frame count is a whole number: \"1.5f\""},
        {"1.5.2s press RightA", "run.txt:1: not a number of seconds: \"1.5.2s\""},
        {"2f", "run.txt:1: a time with nothing to do"},
        {"2f jump", "run.txt:1: unknown command \"jump\" (press, release, hold, set, pose, aim, touch, key, mouse, "
                    "teleport, end-run or wait-until)"},
        {"2f teleport 1 2", "run.txt:1: expected teleport with 3 numbers"},
        {"2f end-run now", "run.txt:1: expected end-run with 0 numbers"},
        {"2f teleport 1 2 x", "run.txt:1: not a number: \"x\""},
        {"2f aim head Zombie", "run.txt:1: expected aim head|left|right at OBJECT"},
        {"2f aim head to Zombie", "run.txt:1: expected aim head|left|right at OBJECT"},
        {"2f press RightA now", "run.txt:1: expected press ACTION"},
        {"2f set LeftStick 1 2 3", "run.txt:1: expected set ACTION X [Y]"},
        {"2f set LeftStick up", "run.txt:1: not a number: \"up\""},
        {"2f hold RightB 0", "run.txt:1: a hold lasts a whole number of frames, 1 or more"},
        {"2f pose chest 0 0 0 0 0 0", "run.txt:1: a pose is of head, left or right, not \"chest\""},
        {"2f touch down -1 0 0", "run.txt:1: a finger is a whole number, 0 or more"},
        {"2f key down Tab", "run.txt:1: unknown key \"Tab\""},
        {"2f mouse down thumb", "run.txt:1: unknown mouse button \"thumb\""},
        {"wait-until landed", "run.txt:1: unknown event \"landed\""},
        {"wait-until scene-loaded Hall", "run.txt:1: expected FIELD=VALUE, not \"Hall\""},
        {"wait-until scene-loaded scene=\"Great Hall", "run.txt:1: a quote is not closed"},
    };
    for (const Case& c : cases) {
        const InputScript::Result result = InputScript::parse(c.text, "run.txt", words());
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error, c.error);
    }
    // A file that cannot be read has no line to point at, so its message carries just the path and
    // the reason.
    const InputScript::Result missing = InputScript::readFile(dataFolder() / "none.txt", words());
    EXPECT_EQ(missing.error, (dataFolder() / "none.txt").string() + ": cannot read the input script");
}
