/*
 * Tests the path from a pointer to the UI element it hits and on to the triggers and buttons that
 * react. Tests describe the mouse, fingers and rays for one frame at a time with mouse or
 * frameWith, and the event system then decides what is hit and which events follow. Watched
 * elements write "name:event" into the shared journal, which the tests compare and empty. Loops
 * over cases call freshEngine first, so every case builds its UI from nothing.
 */
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/input/TouchMode.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "tests/engine/ui/UITest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using uitest::Press;
using uitest::UITest;

class PointerEventsTest : public UITest {};

namespace {

using Strings = std::vector<std::string>;

constexpr Vec2 kAt{100.0f, 100.0f};  // where the boxes below sit

// Counts the clicks of a button it adds beside itself.
class ClickCount : public Component {
public:
    static constexpr const char* kClassName = "ClickCount";
    int count = 0;
};

// Returns a reference to the field inside the component, so the count stays current but must not
// be read after the object is gone. Tests that loop therefore ask for a new one after each
// freshEngine.
const int& countClicks(SceneObject& object) {
    ClickCount& counter = object.addComponent<ClickCount>();
    object.addComponent<Button>().addClickListener([ref = Ref<ClickCount>(counter)] { ++ref->count; });
    return counter.count;
}

}  // namespace

TEST_F(PointerEventsTest, PointerEventsReachTheTopMostElementAndPassThroughHiddenOnes) {
    struct Case {
        const char* name;
        std::function<void()> build;  // a tap at kAt must reach the element named "Hit"
    };
    // Watching the rival element as well makes a wrong hit show up as extra journal entries. Where
    // the rival is not watched, the hoveredObject check below still tells which element was hit.
    const Case cases[] = {
        {"later sibling on top",
         [] {
             SceneObject& c = canvas("C");
             watchAll({&box("Under", c, kAt), &box("Hit", c, kAt)});
         }},
        {"child over its parent",
         [] {
             SceneObject& c = canvas("C");
             SceneObject& parent = box("Parent", c, kAt, {300, 300});
             watchAll({&parent, &box("Hit", parent, {0, 0})});
         }},
        {"a later sibling over an earlier one's child",
         [] {
             SceneObject& c = canvas("C");
             SceneObject& first = box("First", c, kAt);
             // Order goes by branch: Child is deeper in the tree, but First's whole branch comes
             // before the later sibling Hit.
             watchAll({&first, &box("Child", first, {0, 0}), &box("Hit", c, kAt)});
         }},
        {"higher sorting order wins though made first",
         [] {
             // Created first, this canvas would lose to a later one of equal order; the 5 against
             // 0 decides.
             watch(box("Hit", canvas("Top", 5), kAt));
             watch(box("Low", canvas("Bottom", 0), kAt));
         }},
        {"equal sorting order: the later canvas",
         [] {
             watch(box("Early", canvas("A", 1), kAt));
             watch(box("Hit", canvas("B", 1), kAt));
         }},
        {"screen space over world space",
         [] {
             // A screen pointer needs the main camera to reach a world canvas. Without it the
             // panel could not compete, and the case would prove nothing.
             mainCamera();
             watch(worldPanel("World", {0, 0, 5}, {100, 100}));
             watch(box("Hit", canvas("C"), kAt));
         }},
        {"world space where no screen element is",
         [] {
             mainCamera();
             watch(worldPanel("Hit", {0, 0, 5}, {100, 100}));
             // Far away from the tap, this screen element leaves the point free for the world
             // panel behind.
             watch(box("Elsewhere", canvas("C"), {1500, 900}));
         }},
        {"inactive top passes through",
         [] {
             SceneObject& c = canvas("C");
             watch(box("Hit", c, kAt));
             // Created after Hit, Top would win if it were active. The following cases use the
             // same order, so only the switched-off property lets the tap through.
             box("Top", c, kAt).setActive(false);
         }},
        {"top under an inactive parent passes through",
         [] {
             SceneObject& c = canvas("C");
             watch(box("Hit", c, kAt));
             SceneObject& hidden = box("Hidden", c, kAt);
             box("Top", hidden, {0, 0});
             // Hidden is itself a box at the same spot, so deactivating it must take both it and
             // its child out of the way.
             hidden.setActive(false);
         }},
        {"disabled top passes through",
         [] {
             SceneObject& c = canvas("C");
             watch(box("Hit", c, kAt));
             box("Top", c, kAt).getComponent<UIImage>()->setEnabled(false);
         }},
        {"top that is no raycast target passes through",
         [] {
             SceneObject& c = canvas("C");
             watch(box("Hit", c, kAt));
             box("Top", c, kAt).getComponent<UIImage>()->raycastTarget = false;
         }},
        {"a transparent top still takes it",
         [] {
             SceneObject& c = canvas("C");
             watch(box("Under", c, kAt));
             SceneObject& top = box("Hit", c, kAt);
             // Alpha 0 does not stop an element from taking events. isPointerOverUI treats such an
             // image differently, as a later test shows.
             top.getComponent<UIImage>()->color.a = 0.0f;
             watch(top);
         }},
        {"a disabled canvas is not hit",
         [] {
             watch(box("Hit", canvas("Under", 0), kAt));
             SceneObject& over = canvas("Over", 9);
             box("Top", over, kAt);
             over.getComponent<Canvas>()->setEnabled(false);
         }},
        {"a touch screen's canvas is not hit outside touch mode",
         [] {
             watch(box("Hit", canvas("Under", 0), kAt));
             SceneObject& over = canvas("Touch", 9);
             // The order of 9 would put this canvas on top; outside touch mode the flag takes it
             // out of the hit test.
             over.getComponent<Canvas>()->touchScreenOnly = true;
             box("Top", over, kAt);
         }},
        {"a touch screen's canvas is hit in touch mode",
         [] {
             TouchMode::set(true);
             box("Under", canvas("Under", 0), kAt);
             SceneObject& over = canvas("Touch", 9);
             over.getComponent<Canvas>()->touchScreenOnly = true;
             watch(box("Hit", over, kAt));
         }},
    };
    for (const Case& c : cases) {
        freshEngine();
        c.build();
        mouse(kAt, Press::Tap);
        EXPECT_EQ(journalAndClear(), (Strings{"Hit:enter", "Hit:down", "Hit:up", "Hit:click"})) << c.name;
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_NE(eventSystem().hoveredObject(), nullptr) << c.name;
        EXPECT_EQ(eventSystem().hoveredObject()->name(), "Hit") << c.name;
    }
}

// The hit order is kept between frames; every change to the UI's shape makes it again.
TEST_F(PointerEventsTest, TheTopMostElementFollowsTheUIAsItChanges) {
    SceneObject& low = canvas("Low", 0);
    SceneObject& high = canvas("High", 1);
    SceneObject& under = box("Under", low, kAt);
    SceneObject& top = box("Top", low, kAt);
    SceneObject& other = box("Other", high, kAt);
    // Puts the mouse at kAt without pressing and names what it hovers; each call answers for the
    // UI as it is at that moment.
    const auto hovered = [] {
        mouse(kAt);
        return eventSystem().hoveredObject() ? eventSystem().hoveredObject()->name() : std::string("nothing");
    };
    EXPECT_EQ(hovered(), "Other");
    // With High now at -1 against Low's 0, the Low canvas comes out on top, and within it the
    // later sibling Top.
    high.getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hovered(), "Top");
    // Moving Top to the front of the sibling list puts it beneath Under, as later siblings lie on
    // top.
    top.transform().setSiblingIndex(0);
    EXPECT_EQ(hovered(), "Under");
    under.setActive(false);
    EXPECT_EQ(hovered(), "Top");
    // A new child covers its parent at once, with no change to sorting orders or siblings.
    box("Fresh", top, {0, 0});
    EXPECT_EQ(hovered(), "Fresh");
    destroy(*findObject("Fresh"));
    // The destroyed object is gone only after a frame has run, so the hover is read after it.
    frames(1);
    EXPECT_EQ(hovered(), "Top");
    destroy(low);
    frames(1);
    EXPECT_EQ(hovered(), "Other");
    // Asking by screen point must agree with what the mouse found.
    EXPECT_EQ(eventSystem().raycastScreenPoint(kAt).object.get(), &other);
}

TEST_F(PointerEventsTest, EnterDownUpClickAndExitFollowMouseTouchAndRayAlike) {
    enum class Kind { Mouse, Touch, Ray };
    struct Step {
        bool over;
        Press press;
    };
    // The first four steps are a full click on the element. In the last four the pointer leaves
    // while pressed, so exit comes before up and no second click follows. The sixth step arrives
    // and presses at once, which gives enter and then down.
    const Step steps[] = {
        {true, Press::None},  {true, Press::Down}, {true, Press::Hold}, {true, Press::Up},
        {false, Press::None}, {true, Press::Down}, {false, Press::Hold}, {false, Press::Up},
    };
    const Strings expected = {"A:enter", "A:down", "A:up", "A:click", "A:exit", "A:enter", "A:down", "A:exit", "A:up"};
    for (Kind kind : {Kind::Mouse, Kind::Touch, Kind::Ray}) {
        freshEngine();
        SceneObject& a = kind == Kind::Ray ? worldPanel("A", {0, 0, 5}) : box("A", canvas("C"), kAt);
        watch(a);
        const int& clicks = countClicks(a);
        for (const Step& step : steps) {
            if (kind == Kind::Ray) {
                // The panel is straight ahead at z = 5. Turning the ray to +x stands for moving
                // the pointer off the element.
                frameWith({}, {rayPointer(2, {0, 0, 0}, step.over ? Vec3{0, 0, 1} : Vec3{1, 0, 0}, step.press)});
            } else {
                // Id -1 is the mouse and 3 is a finger; both must give the same events.
                frameWith({screenPointer(kind == Kind::Mouse ? -1 : 3, step.over ? kAt : Vec2{900, 900}, step.press)});
            }
        }
        EXPECT_EQ(journalAndClear(), expected) << static_cast<int>(kind);
        EXPECT_EQ(clicks, 1) << static_cast<int>(kind);
    }
}

TEST_F(PointerEventsTest, APointerLeavingTheBoardWhilePressedGetsUpAndExitButNoClick) {
    SceneObject& a = box("A", canvas("C"), kAt);
    watch(a);
    const int& clicks = countClicks(a);
    frameWith({screenPointer(0, kAt, Press::Down)});
    // A frame without the pointer ends its press. Here up comes before exit, the reverse of
    // dragging off while still held, and there is no click.
    frameWith({});
    // One more frame makes sure that up and exit are not repeated.
    frames(1);
    EXPECT_EQ(journalAndClear(), (Strings{"A:enter", "A:down", "A:up", "A:exit"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, AClickNeedsTheReleaseOverTheElementPressed) {
    struct Case {
        Vec2 pressAt;
        Vec2 releaseAt;
        int clicksOnA;
        int clicksOnB;
    };
    // onLabel equals onA because the 20 by 20 label covers A's centre, from x = 90 to 110. At x =
    // 140 the point misses the label but is still on A.
    const Vec2 onA = kAt, onB{300, 100}, onLabel = kAt, onAOnly{140, 100}, nowhere{900, 900};
    const Case cases[] = {
        {onA, onA, 1, 0},           {onA, onB, 0, 0},     {onA, nowhere, 0, 0}, {onB, onA, 0, 0},
        {onLabel, onLabel, 1, 0},   // the label's click bubbles to A's button
        {onLabel, onAOnly, 0, 0},  // pressed on the label, released on A itself
    };
    for (const Case& c : cases) {
        freshEngine();
        SceneObject& root = canvas("C");
        SceneObject& a = box("A", root, kAt);
        box("Label", a, {0, 0}, {20, 20}).addComponent<RichTextLabel>();
        const int& clicksA = countClicks(a);
        // B lies outside A, so pressing one and releasing over the other must count for neither.
        const int& clicksB = countClicks(box("B", root, onB));
        mouse(c.pressAt, Press::Down);
        mouse(c.releaseAt, Press::Up);
        EXPECT_EQ(clicksA, c.clicksOnA) << c.pressAt.x << " -> " << c.releaseAt.x;
        EXPECT_EQ(clicksB, c.clicksOnB) << c.pressAt.x << " -> " << c.releaseAt.x;
    }
}

TEST_F(PointerEventsTest, EventsBubbleToTheFirstParentWithATriggerForTheirType) {
    struct Case {
        bool buttonTriggerEnabled;
        Strings expected;
    };
    // The button has no entry for Enter, so that event climbs on to the panel in both cases. Click
    // stops at the button while its trigger is enabled and goes on to the panel when it is not.
    const Case cases[] = {
        {true, {"Panel:enter@Label", "Button:click@Label"}},
        {false, {"Panel:enter@Label", "Panel:click@Label"}},
    };
    for (const Case& c : cases) {
        freshEngine();
        SceneObject& panel = box("Panel", canvas("C"), kAt, {400, 400});
        SceneObject& button = box("Button", panel, {0, 0});
        box("Label", button, {0, 0}, {20, 20});
        const auto note = [](const char* owner, const char* what) {
            return [owner, what](const PointerEventData& data) {
                // target stays the element that was hit, Label, whichever parent handles the
                // event.
                testsupport::journal().push_back(std::string(owner) + ":" + what + "@" + data.target->name());
            };
        };
        auto& panelTrigger = panel.addComponent<PointerEventTrigger>();
        panelTrigger.addEntry(PointerEventType::Enter, note("Panel", "enter"));
        panelTrigger.addEntry(PointerEventType::Click, note("Panel", "click"));
        auto& buttonTrigger = button.addComponent<PointerEventTrigger>();
        buttonTrigger.addEntry(PointerEventType::Click, note("Button", "click"));
        // Turned off after its entry was added, so the entry exists and only the enabled flag
        // keeps it from being used.
        buttonTrigger.setEnabled(c.buttonTriggerEnabled);
        mouse(kAt, Press::Tap);
        EXPECT_EQ(journalAndClear(), c.expected) << c.buttonTriggerEnabled;
    }
}

TEST_F(PointerEventsTest, EveryAddEntryAppendsAndEachCallbackHasItsOwnFailureBoundary) {
    SceneObject& a = box("A", canvas("C"), kAt);
    auto& trigger = a.addComponent<PointerEventTrigger>();
    Strings& seen = testsupport::journal();
    trigger.addEntry(PointerEventType::Click, [&seen](const PointerEventData&) { seen.push_back("first"); });
    trigger.addEntry(PointerEventType::Click, [](const PointerEventData&) { throw std::runtime_error("broken callback"); });
    trigger.addEntry(PointerEventType::Click, [&seen](const PointerEventData& data) {
        seen.push_back("second from " + std::to_string(data.pointerId));
    });
    // addEntry returns the new entry's index: after three Click entries the fourth is number 3.
    // Entries of the same type are added, not replaced.
    EXPECT_EQ(trigger.addEntry(PointerEventType::Submit, [&seen](const PointerEventData&) { seen.push_back("submit"); }),
              3u);
    EXPECT_EQ(trigger.entries().size(), 4u);

    mouse(kAt, Press::Tap);
    // The throwing entry in the middle does not stop the third one. The mouse reports itself as
    // pointer -1.
    EXPECT_EQ(journalAndClear(), (Strings{"first", "second from -1"}));
    EXPECT_TRUE(log().contains("broken callback"));

    // invoke runs the entries of the given type directly, without any pointer, so the Click
    // entries stay silent.
    trigger.invoke(PointerEventType::Submit, {});
    EXPECT_EQ(journalAndClear(), (Strings{"submit"}));
    // Four entries have indices 0 to 3, so 4 is refused and logged.
    EXPECT_FALSE(trigger.removeEntry(4));
    EXPECT_TRUE(log().contains("has no entry 4"));
    // Removing the first entry shifts the others down by one; the throwing entry is still there
    // and still does not stop the one after it.
    EXPECT_TRUE(trigger.removeEntry(0));
    mouse(kAt, Press::Tap);
    EXPECT_EQ(journalAndClear(), (Strings{"second from -1"}));
}

TEST_F(PointerEventsTest, IsPointerOverUIAnswersForEachPointerThisFrame) {
    struct Case {
        const char* name;
        std::vector<ScreenPointer> screen;
        std::vector<RayPointer> rays;
        int askedId;
        PointerKind askedKind;
        bool expected;
    };
    const Vec3 origin{0, 0, 0}, toPanel{0, 0, 1}, away{0, 1, 0};
    // A pointer is known by id and kind together: ray 0 over the panel says nothing about finger
    // 0. A mouse that is not in the frame is over nothing, even while a finger is.
    const Case cases[] = {
        {"mouse over an element", {screenPointer(-1, kAt, Press::None)}, {}, -1, PointerKind::Screen, true},
        {"mouse over nothing", {screenPointer(-1, {900, 900}, Press::None)}, {}, -1, PointerKind::Screen, false},
        {"mouse over no raycast target", {screenPointer(-1, {300, 100}, Press::None)}, {}, -1, PointerKind::Screen, false},
        {"finger over an element", {screenPointer(0, kAt, Press::Hold)}, {}, 0, PointerKind::Screen, true},
        {"the mouse, while a finger is over", {screenPointer(0, kAt, Press::Hold)}, {}, -1, PointerKind::Screen, false},
        {"ray at the world panel", {}, {rayPointer(0, origin, toPanel, Press::None)}, 0, PointerKind::Ray, true},
        {"finger 0, while ray 0 is over", {}, {rayPointer(0, origin, toPanel, Press::None)}, 0, PointerKind::Screen, false},
        {"ray pointing away", {}, {rayPointer(0, origin, away, Press::None)}, 0, PointerKind::Ray, false},
    };
    for (const Case& c : cases) {
        freshEngine();
        SceneObject& root = canvas("C");
        box("A", root, kAt);
        // Glass lies under the third case's point but is no raycast target, so the answer there
        // must be false.
        box("Glass", root, {300, 100}).getComponent<UIImage>()->raycastTarget = false;
        worldPanel("Panel", {0, 0, 5});
        EXPECT_FALSE(eventSystem().isPointerOverUI(c.askedId, c.askedKind)) << c.name << " before any frame";
        frameWith(c.screen, c.rays);
        EXPECT_EQ(eventSystem().isPointerOverUI(c.askedId, c.askedKind), c.expected) << c.name;
        // An empty frame must wipe the answer; it does not carry over from the frame before.
        frameWith({});
        EXPECT_FALSE(eventSystem().isPointerOverUI(c.askedId, c.askedKind)) << c.name << " once gone";
    }
}

// The answer that lets a tap on a control stay out of the world: visible images only.
TEST_F(PointerEventsTest, APointerIsOverUIOnlyOverAVisibleImageAndEachFingerHasItsOwnAnswer) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& canvas)> build;  // something at kAt, or nothing
        bool overUI;
    };
    // Centred on half the screen's size, the box covers every point, including the free spot where
    // finger 0 presses. Only the property changed by each case keeps it from counting.
    const auto fullScreen = [](SceneObject& c) -> UIImage& {
        const Vec2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        return *box("Skip area", c, size * 0.5f, size).getComponent<UIImage>();
    };
    // Built by hand instead of with box, so that it has no UIImage beneath its text.
    const auto label = [](SceneObject& parent) {
        SceneObject& object = createObject("Label");
        object.transform().setParent(&parent.transform(), false);
        object.addComponent<RichTextLabel>().text = "Fire";
        // Nothing here adds a UIRect, so it has to come with RichTextLabel and can be fetched only
        // after that is in place.
        object.getComponent<UIRect>()->anchoredPosition = kAt;
    };
    const Case cases[] = {
        {"an image", [](SceneObject& c) { box("Button", c, kAt); }, true},
        {"a label over an image",
         [&label](SceneObject& c) {
             box("Button", c, kAt);
             label(c);
         },
         true},
        {"a label alone", label, false},
        {"a transparent full-screen image", [&](SceneObject& c) { fullScreen(c).color.a = 0.0f; }, false},
        {"an inactive full-screen image", [&](SceneObject& c) { fullScreen(c).object().setActive(false); }, false},
        {"a disabled full-screen image", [&](SceneObject& c) { fullScreen(c).setEnabled(false); }, false},
        {"an image that is no raycast target", [](SceneObject& c) {
             box("Mark", c, kAt).getComponent<UIImage>()->raycastTarget = false;
         }, false},
        {"an image on a touch screen's canvas, outside touch mode", [](SceneObject& c) {
             c.getComponent<Canvas>()->touchScreenOnly = true;
             box("Button", c, kAt);
         }, false},
        {"nothing", [](SceneObject&) {}, false},
    };
    for (const Case& c : cases) {
        freshEngine();
        c.build(canvas("C"));
        // Finger 1 is over whatever is at kAt; finger 0 is on free screen.
        frameWith({screenPointer(0, {900, 900}, Press::Down), screenPointer(1, kAt, Press::Down)});
        EXPECT_EQ(eventSystem().isPointerOverUI(1), c.overUI) << c.name;
        // Finger 0 is down in the same frame, so this shows that one finger's answer does not leak
        // into the other's.
        EXPECT_FALSE(eventSystem().isPointerOverUI(0)) << c.name;
        frameWith({screenPointer(0, {900, 900}, Press::Up), screenPointer(1, kAt, Press::Up)});
        // The answer must still hold in the frame of the release, so that code acting on the lift
        // can ask. It ends one frame later.
        EXPECT_EQ(eventSystem().isPointerOverUI(1), c.overUI) << c.name << ", the frame it lifts";
        frameWith({});
        EXPECT_FALSE(eventSystem().isPointerOverUI(1)) << c.name << ", once lifted";
    }
}

TEST_F(PointerEventsTest, WorldSpaceCanvasesAreMetInOrderOfRayDistance) {
    struct Case {
        const char* name;
        Ray ray;
        std::function<void(SceneObject& nearPanel)> change;
        const char* expectedName;  // nullptr: nothing
        Vec3 expectedPoint;
    };
    const auto none = [](SceneObject&) {};
    // Order goes by distance along the ray, not by depth: from z = 20 looking back, Far is 10 away
    // and Near 15, so Far wins. At x = 1.5 the ray passes Near's edge but hits Far, whose
    // half-width is 2; doubling Near's scale brings that point inside it.
    const Case cases[] = {
        {"the nearer first", {{0, 0, 0}, {0, 0, 1}}, none, "Near", {0, 0, 5}},
        {"past the nearer's edge", {{1.5f, 0, 0}, {0, 0, 1}}, none, "Far", {1.5f, 0, 10}},
        {"from behind, either side is hit", {{0, 0, 20}, {0, 0, -1}}, none, "Far", {0, 0, 10}},
        {"the nearer inactive", {{0, 0, 0}, {0, 0, 1}}, [](SceneObject& n) { n.setActive(false); }, "Far", {0, 0, 10}},
        {"the nearer edge-on", {{0, 0, 0}, {0, 0, 1}},
         [](SceneObject& n) { n.transform().parent()->setEulerAngles({0, 90, 0}); }, "Far", {0, 0, 10}},
        {"the nearer scaled up", {{1.5f, 0, 0}, {0, 0, 1}},
         [](SceneObject& n) { n.transform().setLocalScale({2, 2, 2}); }, "Near", {1.5f, 0, 5}},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, none, nullptr, {}},
    };
    for (const Case& c : cases) {
        freshEngine();
        SceneObject& nearPanel = worldPanel("Near", {0, 0, 5});
        worldPanel("Far", {0, 0, 10}, {4, 4});
        // Sorting orders play no part among world canvases.
        nearPanel.transform().parent()->object().getComponent<Canvas>()->sortingOrder = -5;
        c.change(nearPanel);
        const UIHit hit = eventSystem().raycastRay(c.ray);
        // A null name means that no hit is expected, and there is no position to compare.
        if (!c.expectedName) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit.object->name(), c.expectedName) << c.name;
        ASSERT_TRUE(hit.worldPosition.has_value()) << c.name;
        EXPECT_TRUE(engine::near(*hit.worldPosition, c.expectedPoint, 1e-4f)) << c.name;
    }
}

TEST_F(PointerEventsTest, AScreenPointerMeetsWorldCanvasesThroughTheMainCamera) {
    mainCamera();
    SceneObject& panel = worldPanel("Panel", {0, 0, 5});
    std::optional<Vec3> where;
    panel.addComponent<PointerEventTrigger>().addEntry(PointerEventType::Enter,
                                                       [&where](const PointerEventData& d) { where = d.worldPosition; });
    // The middle of the screen looks straight down the camera's axis, so the panel at z = 5 is met
    // at (0, 0, 5).
    const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    mouse(centre);
    ASSERT_TRUE(where.has_value());
    EXPECT_TRUE(engine::near(*where, {0, 0, 5}, 1e-4f));
    EXPECT_TRUE(eventSystem().isPointerOverUI());
    // The corner of the screen looks past the panel's edge, so the pointer must leave the UI.
    mouse({0, 0});
    EXPECT_FALSE(eventSystem().isPointerOverUI());
}

TEST_F(PointerEventsTest, PointersThatAreNotFiniteAreRefusedWithOneLogLine) {
    watch(box("A", canvas("C"), kAt));
    worldPanel("Panel", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 3; ++i) {
        // Three different faults: a screen position that is not a number, a ray with no direction
        // and a ray whose origin is not a number. Each pointer repeats its fault for three frames
        // and must be logged once.
        frameWith({screenPointer(-1, {nan, 100}, Press::Tap)},
                  {rayPointer(0, {0, 0, 0}, {0, 0, 0}, Press::Tap), rayPointer(1, {nan, 0, 0}, {0, 0, 1}, Press::Tap)});
    }
    EXPECT_EQ(log().count("screen pointer -1 has a position that is not finite"), 1u);
    EXPECT_EQ(log().count("ray pointer 0 has a ray"), 1u);
    EXPECT_EQ(log().count("ray pointer 1 has a ray"), 1u);
    EXPECT_TRUE(journalAndClear().empty());
    EXPECT_FALSE(eventSystem().isPointerOverUI());
    // Refusal does not last: the same mouse pointer works again as soon as its position is finite.
    mouse(kAt, Press::Tap);
    EXPECT_EQ(journalAndClear(), (Strings{"A:enter", "A:down", "A:up", "A:click"}));
}
