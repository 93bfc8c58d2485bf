/*
 * Checks where UI rects end up and which points and rays they hold, on screen canvases and on
 * world-space ones. Screen rects are asked for their pivot position and for points inside them,
 * world rects for the distance at which a ray meets their plane. The last test covers the clamping
 * of an image's fill amount. The scenes come from the fixture's canvas, box and worldPanel
 * helpers.
 */
#include <limits>

#include "engine/render/Screen.h"
#include "tests/engine/ui/UITest.h"

using namespace engine;
using uitest::UITest;

class UIRectTest : public UITest {};

TEST_F(UIRectTest, ScreenRectsSitAtTheirParentRectsPivotOrTheCanvasOrigin) {
    SceneObject& root = canvas("C");
    // The canvas's own rect does not move what is under it.
    root.addComponent<UIRect>().anchoredPosition = {500, 500};
    SceneObject& panel = box("Panel", root, {400, 300}, {200, 100});
    panel.getComponent<UIRect>()->pivot = {0, 0};
    // An object without a rect between them is looked through.
    SceneObject& group = createObject("Group");
    group.transform().setParent(&panel.transform(), false);
    group.transform().setLocalPosition({1000, 1000, 0});
    SceneObject& child = box("Child", group, {10, 20}, {50, 50});
    const UIRect& panelRect = *panel.getComponent<UIRect>();
    const UIRect& childRect = *child.getComponent<UIRect>();
    // The panel's pivot (400, 300) plus the child's own (10, 20). Neither the group's 1000 nor the
    // canvas rect's 500 enters the sum.
    EXPECT_EQ(childRect.screenPivotPosition(), (Vec2{410, 320}));

    struct Case {
        Vec2 point;
        bool inPanel;
        bool inChild;
    };
    // The panel's pivot is its low corner, so it covers x 400 to 600 and y 300 to 400. The child
    // keeps its pivot in the middle and covers x 385 to 435 and y 295 to 345. Edges belong to the
    // rect: (600, 400) is in, (601, 400) is out. The child also reaches beyond the panel without
    // being clipped, as (385, 295) shows.
    const Case cases[] = {
        {{400, 300}, true, true},   {{385, 295}, false, true}, {{384.9f, 300}, false, false},
        {{435, 345}, true, true},   {{436, 340}, true, false}, {{600, 400}, true, false},
        {{601, 400}, false, false}, {{500, 350}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panelRect.containsScreenPoint(c.point), c.inPanel) << c.point.x << "," << c.point.y;
        EXPECT_EQ(childRect.containsScreenPoint(c.point), c.inChild) << c.point.x << "," << c.point.y;
    }
}

TEST_F(UIRectTest, AnAnchoredScreenRectKeepsToItsPlaceOnTheScreenAtAnySize) {
    SceneObject& root = canvas("C");
    SceneObject& fire = box("Fire", root, {-190, 200});
    fire.getComponent<UIRect>()->anchor = {1, 0};
    SceneObject& label = box("Label", fire, {0, -60});  // a child counts from its parent's pivot
    SceneObject& mark = box("Mark", root, {0, 0});
    mark.getComponent<UIRect>()->anchor = {0.5f, 0.5f};
    struct Case {
        int width, height;
        Vec2 fire, label, mark;
    };
    // An anchor is a fraction of the screen to which the anchored position is added: 1920 * 1 -
    // 190 = 1730, and 1280 * 1 - 190 = 1090. The label takes no share of the screen itself; it
    // sits 60 below its parent's pivot, at 200 - 60 = 140.
    const Case cases[] = {
        {1920, 1080, {1730, 200}, {1730, 140}, {960, 540}},
        {1280, 720, {1090, 200}, {1090, 140}, {640, 360}},
    };
    for (const Case& c : cases) {
        // No frame runs between the resize and the checks, so positions have to be worked out from
        // the current screen size when asked for.
        Screen::setSize(c.width, c.height);
        EXPECT_EQ(fire.getComponent<UIRect>()->screenPivotPosition(), c.fire) << c.width;
        EXPECT_EQ(label.getComponent<UIRect>()->screenPivotPosition(), c.label) << c.width;
        EXPECT_EQ(mark.getComponent<UIRect>()->screenPivotPosition(), c.mark) << c.width;
    }
}

TEST_F(UIRectTest, RectsOfNoSizeOrNotFiniteSizeHoldNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The point tested is the pivot itself. Since edges count as inside, a 0 by 0 rect would hold
    // it if empty sizes were not ruled out. Comparisons with NaN are false, so a test that only
    // rejects points beyond an edge would let NaN through.
    for (Vec2 size : {Vec2{0, 0}, Vec2{-10, 10}, Vec2{nan, 10}, Vec2{std::numeric_limits<float>::infinity(), 10}}) {
        const UIRect& rect = *box("Odd", canvas("C"), {100, 100}, size).getComponent<UIRect>();
        EXPECT_FALSE(rect.containsScreenPoint({100, 100})) << size.x;
        EXPECT_FALSE(rect.containsScreenPoint({nan, nan})) << size.x;
    }
}

TEST_F(UIRectTest, WorldRectsLieInTheLocalPlaneAroundTheirPivot) {
    SceneObject& element = worldPanel("P", {0, 0, 5}, {2, 1});
    UIRect& rect = *element.getComponent<UIRect>();
    rect.pivot = {0, 0};
    rect.anchoredPosition = {1, 0};
    struct Case {
        Vec3 origin;
        bool hit;
    };
    // With the pivot in the low corner and moved to (1, 0), the 2 by 1 panel covers x 1 to 3 and y
    // 0 to 1 in the plane z = 5. Rays start at z = 0 and run straight along z, so each hit is 5
    // away, the corner (3, 1) included.
    const Case cases[] = {
        {{1.5f, 0.5f, 0}, true}, {{3, 1, 0}, true}, {{0.9f, 0.5f, 0}, false}, {{2, 1.1f, 0}, false}, {{2, -0.1f, 0}, false},
    };
    for (const Case& c : cases) {
        const std::optional<float> distance = rect.rayHitDistance({c.origin, {0, 0, 1}});
        EXPECT_EQ(distance.has_value(), c.hit) << c.origin.x << "," << c.origin.y;
        if (distance) {
            EXPECT_FLOAT_EQ(*distance, 5.0f);
        }
    }
}

// A marker turned to a heading turns where it stands; its anchored position does not turn with it.
TEST_F(UIRectTest, AWorldRectTurnsAboutItsPivot) {
    SceneObject& map = worldPanel("Map", {0, 0, 5}, {10, 10});
    map.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    SceneObject& marker = box("Marker", map, {4, 2}, {2, 2});
    UIRect& rect = *marker.getComponent<UIRect>();
    // The map's scale of 0.5 puts the marker's (4, 2) at world (2, 1) and makes it 1 by 1. The ray
    // at (2.4, 1.4) is 0.4 off the pivot on both axes, within the half size of 0.5 at each quarter
    // turn. Turned about the map's middle instead, the marker would move to (-1, 2) at 90 degrees.
    for (const float turn : {0.0f, 90.0f, 180.0f}) {
        marker.transform().setLocalEulerAngles({0, 0, turn});
        SCOPED_TRACE(turn);
        const Vec3 pivot = rect.worldPoint(rect.anchoredPosition);
        EXPECT_NEAR(pivot.x, 2.0f, 1e-5f);
        EXPECT_NEAR(pivot.y, 1.0f, 1e-5f);
        EXPECT_TRUE(rect.rayHitDistance({{2.4f, 1.4f, 0}, {0, 0, 1}}).has_value());
        EXPECT_FALSE(rect.rayHitDistance({{0, 0, 0}, {0, 0, 1}}).has_value());
    }
}

TEST_F(UIRectTest, FillAmountStaysWithinZeroAndOne) {
    UIImage& image = *box("Bar", canvas("C"), {100, 100}).getComponent<UIImage>();
    struct Case {
        float set;
        float expected;
    };
    // The order matters: NaN is refused and leaves the former value, so its expected 0.75 comes
    // from the case before it. Infinity is clamped to 1 like any other large value.
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {0.75f, 0.75f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.75f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.expected) << c.set;
    }
    // Only the NaN is logged; clamping 1.5, -0.5 and infinity is silent.
    EXPECT_EQ(log().count("refused a fill amount that is not a number"), 1u);
}
