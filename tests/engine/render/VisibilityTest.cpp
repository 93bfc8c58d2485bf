/*
 * Checks when a renderer counts as seen by a camera and how its object is told about it. Boxes
 * carry a Watcher that writes each change into a shared journal, and the tests change cameras or
 * objects, run frames and compare the entries. Visibility is worked out as a frame runs, so a
 * change shows in the journal only after the next call to frames. The last test counts requests
 * for bounds to show that renderers without a listener are tested only when asked.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class VisibilityTest : public EngineTest {};
using testsupport::journal;

namespace {

// Writes "label:visible" and "label:invisible" into the journal.
class Watcher : public Component {
public:
    static constexpr const char* kClassName = "VisibilityWatcher";
    // A copied Watcher must keep its label: the "box copied" case looks for both entries under
    // "box".
    static void describe(ClassBuilder& b) { b.field("label", &Watcher::label_); }
    explicit Watcher(std::string label = "watcher") : label_(std::move(label)) {}
    void onBecameVisible() override { journal().push_back(label_ + ":visible"); }
    void onBecameInvisible() override { journal().push_back(label_ + ":invisible"); }

private:
    std::string label_;
};

class Thrower : public Component {
public:
    // No label is needed here, because the message of the Failure below is found in the log.
    static constexpr const char* kClassName = "VisibilityThrower";
    void onBecameVisible() override { throw Failure("cannot look"); }
};

SceneObject& eyeAt(Vec3 position, Vec3 euler = {}) {
    SceneObject& eye = createObject("Eye");
    eye.transform().setPosition(position);
    eye.transform().setEulerAngles(euler);
    eye.addComponent<Camera>();
    return eye;
}

// The label serves as object name and journal key, so a test can find the box and its entries by
// the same string.
SceneObject& boxAt(Vec3 position, const std::string& label = "box") {
    SceneObject& box = createObject(label);
    box.transform().setPosition(position);
    box.addComponent<MeshRenderer>();
    box.addComponent<Watcher>(label);
    return box;
}

// Half the view's width per unit of depth, for a 60 degree vertical field of view on a 1920 by
// 1080 screen: tan 30 * 1.778, about 1.026. At depth 10 the right edge is therefore near x =
// 10.26.
float horizontalSlope() { return std::tan(30.0f * mathf::kDegToRad) * (1920.0f / 1080.0f); }

}  // namespace

TEST_F(VisibilityTest, ABoxIsSeenOnlyInsideTheView) {
    eyeAt({0, 0, 0});
    struct Case {
        const char* name;
        Vec3 position;
        bool visible;
    };
    // The boxes are unit cubes, so each face lies 0.5 from its centre. "Just past the right edge"
    // measures at depth 10.5, the cube's far face, where the view is widest: its left face is 0.1
    // outside even there. "Short of the near plane" reaches only z = 0.2, while "across the far
    // plane" starts at 999.3 and is still partly inside.
    const Case cases[] = {
        {"in front", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the right", {30, 0, 10}, false},
        {"above the view", {0, 8, 10}, false},
        {"across the right edge", {horizontalSlope() * 10.0f + 0.4f, 0, 10}, true},
        {"just past the right edge", {horizontalSlope() * 10.5f + 0.6f, 0, 10}, false},
        {"beyond the far plane", {0, 0, 1001}, false},
        {"across the far plane", {0, 0, 999.8f}, true},
        {"around the eye", {0, 0, 0}, true},
        {"short of the near plane", {0, 0, -0.3f}, false},
    };
    for (const Case& c : cases) boxAt(c.position, c.name);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshRenderer& renderer = *findObject(c.name)->getComponent<MeshRenderer>();
        EXPECT_EQ(renderer.isVisible(), c.visible);
        // A box that was never seen gets no entry at all, not an initial "invisible".
        EXPECT_EQ(testsupport::entriesOf(c.name), c.visible ? std::vector<std::string>{"visible"}
                                                            : std::vector<std::string>{});
    }
}

TEST_F(VisibilityTest, VisibilityChangesAreToldOnceEach) {
    using Step = std::function<void(SceneObject& eye, SceneObject& box)>;
    struct Case {
        const char* name;
        std::vector<Step> steps;  // one frame after each
        std::vector<std::string> expected;
    };
    const auto turnAway = [](SceneObject& eye, SceneObject&) { eye.transform().setEulerAngles({0, 180, 0}); };
    const auto turnBack = [](SceneObject& eye, SceneObject&) { eye.transform().setEulerAngles({0, 0, 0}); };
    const auto nothing = [](SceneObject&, SceneObject&) {};
    // Returns a step that switches the renderer; the flag is captured by value because the step
    // runs after this call has ended.
    const auto rendererOn = [](bool on) {
        return [on](SceneObject&, SceneObject& box) { box.getComponent<MeshRenderer>()->setEnabled(on); };
    };
    const auto boxActive = [](bool on) { return [on](SceneObject&, SceneObject& box) { box.setActive(on); }; };
    // Disabling or deactivating reports "invisible" on the next frame, but a box destroyed in the
    // same step gets no further entry, even if it or its parent was deactivated first. In "out of
    // view from the start" the camera turns before the first frame, so nothing is ever reported.
    const Case cases[] = {
        {"camera turns away and back", {nothing, turnAway, nothing, turnBack}, {"visible", "invisible", "visible"}},
        {"box moves out of view", {nothing, [](SceneObject&, SceneObject& box) { box.transform().translate({0, 0, -20}); }},
         {"visible", "invisible"}},
        {"renderer disabled and enabled", {nothing, rendererOn(false), nothing, rendererOn(true)},
         {"visible", "invisible", "visible"}},
        {"object deactivated and activated", {nothing, boxActive(false), nothing, boxActive(true)},
         {"visible", "invisible", "visible"}},
        {"camera disabled", {nothing, [](SceneObject& eye, SceneObject&) { eye.getComponent<Camera>()->setEnabled(false); }},
         {"visible", "invisible"}},
        {"camera destroyed", {nothing, [](SceneObject& eye, SceneObject&) { destroy(eye); }, nothing},
         {"visible", "invisible"}},
        {"box destroyed", {nothing, [](SceneObject&, SceneObject& box) { destroy(box); }, nothing}, {"visible"}},
        {"box deactivated and destroyed",
         {nothing, [](SceneObject&, SceneObject& box) {
              box.setActive(false);
              destroy(box);
          },
          nothing},
         {"visible"}},
        {"parent destroyed", {nothing, [](SceneObject&, SceneObject& box) {
                                  SceneObject& parent = createObject("Parent");
                                  box.transform().setParent(&parent.transform());
                                  parent.setActive(false);
                                  destroy(parent);
                              }},
         {"visible"}},
        {"out of view from the start", {turnAway, nothing}, {}},
        {"box copied", {nothing, [](SceneObject&, SceneObject& box) { instantiate(box); }}, {"visible", "visible"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case expects an exact list, so entries from the case before must not remain.
        resetEngine();
        SceneObject& eye = eyeAt({0, 0, 0});
        SceneObject& box = boxAt({0, 0, 10});
        const Ref<SceneObject> eyeRef(eye);
        const Ref<SceneObject> boxRef(box);
        for (const Step& step : c.steps) {
            // The steps take plain references, which dangle once the eye or the box has been
            // destroyed. The Refs turn false then, so the step is skipped while its frame still
            // runs.
            if (eyeRef && boxRef) step(eye, box);
            frames(1);
        }
        EXPECT_EQ(testsupport::entriesOf("box"), c.expected);
    }
}

TEST_F(VisibilityTest, ABoxSeenByAnyCameraStaysVisible) {
    SceneObject& front = eyeAt({0, 0, 0});
    // Turned 90 degrees about y, this camera looks along +x from ten units to the left of the box.
    SceneObject& side = eyeAt({-10, 0, 10}, {0, 90, 0});
    boxAt({0, 0, 10});
    frames(1);
    front.transform().setEulerAngles({0, 180, 0});
    frames(1);
    // The front camera has turned away, but the side one still sees the box, so no "invisible" may
    // appear until that one is switched off too.
    EXPECT_EQ(testsupport::entriesOf("box"), std::vector<std::string>{"visible"});
    side.setActive(false);
    frames(1);
    EXPECT_EQ(testsupport::entriesOf("box"), (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, ACameraWithUnusableSettingsSeesNothingAndSaysSoOnce) {
    struct Case {
        const char* name;
        float fieldOfView;
        float nearClip;
        float farClip;
    };
    const Case cases[] = {
        {"no field of view", 0.0f, 0.3f, 1000.0f},
        {"field of view not a number", std::nanf(""), 0.3f, 1000.0f},
        {"far before near", 60.0f, 5.0f, 1.0f},
        {"infinite far", 60.0f, 0.3f, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        Camera& camera = *eyeAt({0, 0, 0}).getComponent<Camera>();
        camera.fieldOfView = c.fieldOfView;
        camera.nearClip = c.nearClip;
        camera.farClip = c.farClip;
        boxAt({0, 0, 10});
        // Three frames with the same bad settings must give one log line, not three.
        frames(3);
        EXPECT_TRUE(testsupport::entriesOf("box").empty());
        EXPECT_EQ(log().count("sees nothing"), 1u);
    }
}

TEST_F(VisibilityTest, ABoxWithNoNumbersIsNeverSeen) {
    eyeAt({0, 0, 0});
    SceneObject& box = boxAt({0, 0, 10});
    box.getComponent<MeshRenderer>()->boundsSize = {std::nanf(""), 1, 1};
    frames(1);
    EXPECT_FALSE(box.getComponent<MeshRenderer>()->isVisible());
    // The result is optional, so it is checked before use. The camera's own settings are fine
    // here; only the boxes are bad.
    const std::optional<Frustum> view = Frustum::ofCamera(*findComponent<Camera>());
    ASSERT_TRUE(view.has_value());
    // The centre lies inside the view, as the contains check below shows, so the infinite extent
    // alone makes this false.
    EXPECT_FALSE(view->intersects({{0, 0, 10}, {INFINITY, 1, 1}}));
    EXPECT_TRUE(view->contains({0, 0, 10}));
}

TEST_F(VisibilityTest, AFailingVisibilityCallbackEndsOnlyItself) {
    eyeAt({0, 0, 0});
    SceneObject& box = boxAt({0, 0, 10});
    // The Thrower joins a box that already has a Watcher. Its exception must be logged without
    // losing the Watcher's entry or stopping the visibility test of the other box.
    box.addComponent<Thrower>();
    SceneObject& other = boxAt({0, 0, 20}, "other");
    frames(1);
    EXPECT_TRUE(log().contains("cannot look"));
    EXPECT_EQ(testsupport::entriesOf("box"), std::vector<std::string>{"visible"});
    EXPECT_TRUE(other.getComponent<MeshRenderer>()->isVisible());
}

namespace {

// Counts how often the render system asks where it is.
class CountedRenderer : public MeshRenderer {
public:
    static constexpr const char* kClassName = "CountedRenderer";
    Bounds bounds() const override {
        ++asked;
        return MeshRenderer::bounds();
    }
    // Mutable because bounds() is const and still has to count.
    mutable int asked = 0;
};

}  // namespace

TEST_F(VisibilityTest, OnlyRenderersWithAListenerAreTestedEachFrameTheOthersWhenAsked) {
    eyeAt({0, 0, 0});
    SceneObject& watched = createObject("watched");
    watched.transform().setPosition({0, 0, 10});
    const CountedRenderer& seen = watched.addComponent<CountedRenderer>();
    watched.addComponent<Watcher>("watched");
    watched.addComponent<Watcher>("watched");  // two listeners, one test a frame
    SceneObject& unwatched = createObject("unwatched");
    unwatched.transform().setPosition({0, 0, 10});
    const CountedRenderer& quiet = unwatched.addComponent<CountedRenderer>();

    frames(3);
    EXPECT_EQ(seen.asked, 3);
    EXPECT_EQ(quiet.asked, 0);
    // The first question after a pass computes the answer and the second reuses it, so both calls
    // cost one request for bounds.
    EXPECT_TRUE(quiet.isVisible());
    EXPECT_TRUE(quiet.isVisible());
    EXPECT_EQ(quiet.asked, 1) << "once a pass";
    unwatched.transform().setPosition({0, 0, -10});
    // A new frame makes the stored answer stale, so the next question sees the moved object.
    frames(1);
    EXPECT_FALSE(quiet.isVisible());
    EXPECT_EQ(testsupport::entriesOf("watched"), (std::vector<std::string>{"visible", "visible"}));
}
