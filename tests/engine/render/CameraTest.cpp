/*
 * Checks how a camera maps between world and screen, which camera counts as the main one, and how
 * the screen size is kept. Expected directions and points are written in camera space and turned
 * into world space by the camera's own transform, so one table serves several poses. The
 * conversion tests rely on the default screen, whose centre is (960, 540), and on the camera's
 * default field of view.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using testsupport::EngineTest;

class CameraTest : public EngineTest {};

namespace {

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
};

// At the origin without a turn, camera space and world space are the same, so a missing or
// reversed transform would go unnoticed. The other two poses expose it. Angles are in degrees.
constexpr Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"turned right", {0, 0, 0}, {0, 90, 0}},
    {"moved, tipped down and rolled", {3, -2, 7}, {30, -45, 10}},
};

// Cameras from earlier poses stay in the scene under the same name, so callers must use the
// returned reference and not a lookup.
Camera& cameraAt(const Pose& pose) {
    SceneObject& eye = createObject("Eye");
    eye.transform().setPosition(pose.position);
    eye.transform().setEulerAngles(pose.euler);
    return eye.addComponent<Camera>();
}

// Tangent of half the vertical field of view, about 0.577. It assumes a 60 degree camera, so
// changing that default breaks the ray table.
float halfSlope() { return std::tan(30.0f * mathf::kDegToRad); }

}  // namespace

TEST_F(CameraTest, RaysLeaveTheCameraThroughItsFieldOfView) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float aspect = w / h;
    const float t = halfSlope();
    struct Case {
        const char* name;
        Vec2 screenPoint;
        Vec3 localDirection;  // before normalising
    };
    // One unit ahead, the view reaches t up and t * aspect sideways. On a 1920 by 1080 screen that
    // is 0.577 and 1.026. Screen y grows upwards from the bottom-left corner.
    const Case cases[] = {
        {"centre", {w / 2, h / 2}, {0, 0, 1}},
        {"top edge", {w / 2, h}, {0, t, 1}},
        {"right edge", {w, h / 2}, {t * aspect, 0, 1}},
        {"top-right corner", {w, h}, {t * aspect, t, 1}},
        {"bottom-left corner", {0, 0}, {-t * aspect, -t, 1}},
    };
    for (const Pose& pose : kPoses) {
        Camera& camera = cameraAt(pose);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pose.name) + ", " + c.name);
            const Ray ray = camera.screenPointToRay(c.screenPoint);
            const Vec3 expected = camera.transform().transformDirection(normalized(c.localDirection));
            EXPECT_TRUE(near(ray.direction, expected));
            // The ray starts on the near plane.
            EXPECT_NEAR(dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                        camera.nearClip, 1e-4f);
        }
        // Ties the 30 degrees assumed by halfSlope() to the field the camera really uses.
        EXPECT_NEAR(angleBetween(camera.screenPointToRay({w / 2, h}).direction, camera.transform().forward()),
                    camera.fieldOfView / 2, 1e-3f);
    }
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    const Vec3 worldPoints[] = {{0, 0, 10}, {4, -3, 25}, {-20, 15, 60}, {0.5f, 0.25f, 1}};
    // The third number is depth along the camera's forward axis, not a pixel coordinate.
    const Vec3 screenPoints[] = {{960, 540, 10}, {0, 0, 1}, {1920, 1080, 500}, {100, 900, 3}};
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = cameraAt(pose);
        for (const Vec3& local : worldPoints) {
            const Vec3 world = camera.transform().transformPoint(local);
            EXPECT_TRUE(near(camera.screenToWorldPoint(camera.worldToScreenPoint(world)), world, 1e-3f));
        }
        for (const Vec3& screen : screenPoints) {
            EXPECT_TRUE(near(camera.worldToScreenPoint(camera.screenToWorldPoint(screen)), screen, 1e-2f));
        }
        // Round trips would still pass if both conversions shared the same mistake, so this pins
        // one absolute result: 10 units straight ahead is the screen centre at depth 10.
        const Vec3 ahead = camera.transform().position() + camera.transform().forward() * 10.0f;
        EXPECT_TRUE(near(camera.worldToScreenPoint(ahead), {960, 540, 10}, 1e-3f));
        // A point behind the camera is still converted, and its negative depth is how a caller can
        // tell.
        const Vec3 behind = camera.transform().position() - camera.transform().forward() * 4.0f;
        EXPECT_LT(camera.worldToScreenPoint(behind).z, 0.0f);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveTaggedObject) {
    // Each of these three cameras misses a different condition: the tag, the active object, the
    // enabled component. The null result shows that none of the three can be dropped.
    SceneObject& untagged = createObject("Untagged");
    untagged.addComponent<Camera>();
    SceneObject& hidden = createObject("Hidden");
    hidden.setTag(Camera::kMainTag);
    hidden.addComponent<Camera>();
    hidden.setActive(false);
    SceneObject& switchedOff = createObject("Switched off");
    switchedOff.setTag(Camera::kMainTag);
    switchedOff.addComponent<Camera>().setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    SceneObject& main = createObject("Main");
    main.setTag(Camera::kMainTag);
    Camera& mainCamera = main.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCamera);

    // This camera is enabled last yet wins, so the order of enabling does not decide. Its object
    // was created before Main.
    switchedOff.getComponent<Camera>()->setEnabled(true);
    EXPECT_EQ(Camera::main(), switchedOff.getComponent<Camera>());
    destroy(switchedOff);
    frames(1);
    EXPECT_EQ(Camera::main(), &mainCamera);
}

TEST_F(CameraTest, TheScreenRefusesAnEmptySizeAndResetsWithTheEngine) {
    Screen::setSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    // A refused size does not keep the 800 set before: the screen goes back to its default.
    Screen::setSize(0, 600);
    EXPECT_TRUE(log().contains("screen size 0x600 refused"));
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    // Moves the size off its default again, so that the reset has something to undo.
    Screen::setSize(800, 600);
    resetEngine();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}
