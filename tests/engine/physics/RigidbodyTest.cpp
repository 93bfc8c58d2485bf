/*
 * Drives rigid bodies through engine frames and reads back their velocity and pose. It covers
 * falling, pushes, kinematic switching, parenting and refused input. Bodies come from the shared
 * scenery helpers, with gravity off where a test needs motion from its own pushes alone. Two
 * clocks are in use: frames() counts rendered frames, while steps() waits for fixed physics steps,
 * which matters wherever a change is taken up by a step.
 */
#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"
#include "tests/support/Numbers.h"

using namespace engine;
using physicstest::boxAt;
using physicstest::floorAt;
using physicstest::placed;
using testsupport::EngineTest;

class RigidbodyTest : public EngineTest {};
using testsupport::kNaN;

namespace {

// A body without gravity, in empty space.
Rigidbody& floatingBody(float mass, Vec3 position = Vec3::zero()) {
    BoxCollider& box = boxAt("Body", position);
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    body.mass = mass;
    body.useGravity = false;
    return body;
}

// Runs frames until at least the given number of fixed steps have passed.
void steps(int count) {
    // The target comes from the engine's step counter because a frame need not contain a fixed
    // step, so a frame count would not tell how many steps have run.
    const uint64_t until = time().fixedStepCount() + static_cast<uint64_t>(count);
    while (time().fixedStepCount() < until) runFrame(testsupport::kFrame);
}

}  // namespace

TEST_F(RigidbodyTest, ADroppedBoxComesToRestOnTheFloorAndSleeps) {
    floorAt(0.0f);
    BoxCollider& box = boxAt("Box", {0, 3, 0});
    box.transform().setEulerAngles({0, 30, 0});
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    EXPECT_EQ(physics().gravity(), (Vec3{0, -9.81f, 0}));
    // The box falls 2.5 m, from centre height 3 to 0.5, which takes about 0.71 s, so two seconds
    // leave it time to settle. The 30 degree yaw must survive the landing.
    frames(64 * 2);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().eulerAngles().y, 30.0f, 0.5f);
    EXPECT_LT(length(body.velocity()), 0.05f);
    // Being slow is not yet being asleep, so the sleep flag is checked after four more seconds.
    // The explicit wakeUp() and sleep() calls below show at once, with no frame between.
    frames(64 * 4);
    EXPECT_TRUE(body.isSleeping());
    body.wakeUp();
    EXPECT_FALSE(body.isSleeping());
    body.sleep();
    EXPECT_TRUE(body.isSleeping());
}

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsOwnRule) {
    struct Case {
        const char* mode;
        ForceMode forceMode;
        float mass;
        Vec3 push;
        float expected;  // speed along x after one step
    };
    // An impulse is divided by the mass: 2 / 4 = 0.5. A force is also multiplied by the step: 100
    // * 0.02 / 2 = 1. Acceleration leaves the mass out: 50 * 0.02 = 1, although the body weighs 2
    // kg.
    const Case cases[] = {
        {"impulse of 2 N s on 1 kg", ForceMode::Impulse, 1.0f, {2, 0, 0}, 2.0f},
        {"impulse of 2 N s on 4 kg", ForceMode::Impulse, 4.0f, {2, 0, 0}, 0.5f},
        {"velocity change whatever the mass", ForceMode::VelocityChange, 4.0f, {2, 0, 0}, 2.0f},
        {"force of 100 N on 2 kg over a 0.02 s step", ForceMode::Force, 2.0f, {100, 0, 0}, 1.0f},
        {"acceleration of 50 m/s2 over a 0.02 s step", ForceMode::Acceleration, 2.0f, {50, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case needs an empty world, since the body of the case before would overlap the new
        // one at the origin.
        resetEngine();
        Rigidbody& body = floatingBody(c.mass);
        steps(1);
        body.addForce(c.push, c.forceMode);
        // These two modes do not depend on the step length, so the new velocity can be read before
        // a step runs. Force and acceleration are checked after the step instead.
        if (c.forceMode == ForceMode::Impulse || c.forceMode == ForceMode::VelocityChange) {
            EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "at once";
        }
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // A force still acting in this second step would bring the speed to 2 instead of 1.
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "a force lasts one step";
    }
}

TEST_F(RigidbodyTest, AnExplosionPushesAwayFadingToNothingAtItsRadius) {
    struct Case {
        const char* where;
        Vec3 position;
        Vec3 expected;  // velocity change of a 1 kg body from an impulse of 10 at the origin, radius 4
    };
    // The push falls off linearly with distance: 10 * (1 - 1/4) = 7.5 and 10 * (1 - 3/4) = 2.5.
    // Distance runs to the body's centre; measured to the near face of the box, the first case
    // would give 8.75.
    const Case cases[] = {
        {"1 m right", {1, 0, 0}, {7.5f, 0, 0}},
        {"3 m behind", {0, 0, -3}, {0, 0, -2.5f}},
        {"at the radius", {0, 4, 0}, {0, 0, 0}},
        {"beyond it", {6, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        resetEngine();
        Rigidbody& body = floatingBody(1.0f, c.position);
        steps(1);
        body.addExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
        EXPECT_TRUE(near(body.velocity(), c.expected, 1e-4f));
    }
    resetEngine();
    Rigidbody& lifted = floatingBody(1.0f, {2, 0, 0});
    // No step has run since this body was created, so the push must also work before the first
    // one. The modifier tilts the direction but leaves the strength alone: 10 * (1 - 2/4) = 5 is
    // still the total speed.
    lifted.addExplosionForce(10.0f, {0, 0, 0}, 4.0f, 2.0f, ForceMode::Impulse);
    EXPECT_GT(lifted.velocity().y, 0.0f) << "the upwards modifier lifts";
    EXPECT_NEAR(length(lifted.velocity()), 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ABodySwitchesBetweenKinematicAndDynamic) {
    floorAt(0.0f);
    BoxCollider& box = boxAt("Box", {0, 3, 0});
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    body.isKinematic = true;
    frames(32);
    EXPECT_EQ(box.transform().position(), (Vec3{0, 3, 0})) << "kinematic: gravity does not move it";
    box.transform().setPosition({0, 4, 0});
    // Frames must pass for the new transform to reach the physics world that the ray queries. The
    // ray then meets the top of the box at 4 + 0.5, not the floor at 0.
    frames(2);
    RayHit hit;
    ASSERT_TRUE(raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f) << "and it follows its transform";

    body.isKinematic = false;
    // From height 4 the fall is 3.5 m and takes about 0.85 s, well within these 1.5 s.
    frames(96);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "dynamic: it falls";

    body.isKinematic = true;
    frames(2);
    // The box is now in mid-air after a spell as a dynamic body. Exact equality shows that neither
    // gravity nor leftover motion touches it, and that placing it by hand gives it no velocity.
    box.transform().setPosition({3, 2, 0});
    frames(32);
    EXPECT_EQ(box.transform().position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(body.velocity(), Vec3::zero());
}

TEST_F(RigidbodyTest, APushGivenAsAKinematicBodyIsMadeDynamicIsTakenByTheStepThatMakesItSo) {
    struct Case {
        const char* what;
        bool madeDynamic;
        float speed;  // along x after the next step
    };
    for (const Case& c : {Case{"made dynamic", true, 2.0f}, Case{"left kinematic", false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        resetEngine();
        Rigidbody& body = floatingBody(1.0f);
        body.isKinematic = true;
        steps(1);
        // The flag is a field that the next step takes up, so the push below arrives before the
        // switch has been carried out. The step has to apply both, or drop the push if the body
        // stays kinematic.
        body.isKinematic = !c.madeDynamic;
        body.addForce({2, 0, 0}, ForceMode::Impulse);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.speed, 1e-5f);
        // For the body left kinematic, this is where a stored push would come out as a speed of 2.
        // The other body is dynamic already and just keeps its speed.
        body.isKinematic = false;
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.speed, 1e-5f) << "a push the body did not take is not kept for later";
    }
}

TEST_F(RigidbodyTest, ADynamicBodyUnderAMovingParentKeepsItsWorldPose) {
    SceneObject& carrier = placed("Carrier", {0, 0, 0});
    Rigidbody& body = floatingBody(1.0f, {0, 5, 0});
    body.transform().setParent(&carrier.transform());
    frames(4);
    // The carrier ends 5 m along x and turned by 90 degrees. The simulation owns the body's world
    // pose, so its local pose has to change to cancel the parent's motion.
    for (int i = 0; i < 10; ++i) {
        carrier.transform().setPosition(carrier.transform().position() + Vec3{0.5f, 0, 0});
        carrier.transform().rotate({0, 9, 0});
        frames(1);
    }
    // The last frame may have held no fixed step, so one is forced before the pose is read.
    steps(1);
    EXPECT_TRUE(near(body.transform().position(), {0, 5, 0}, 1e-4f));
    EXPECT_TRUE(near(body.transform().rotation(), Quat::identity(), 1e-4f));
    EXPECT_EQ(body.transform().parent(), &carrier.transform());

    // Writing the body's own local pose is a deliberate move and must not be undone like the
    // parent's motion. With the carrier at (5, 0, 0), the body lands at (5, 1, 0).
    body.transform().setLocalPosition({0, 1, 0});
    frames(2);
    EXPECT_TRUE(near(body.transform().position(), carrier.transform().transformPoint({0, 1, 0}), 1e-4f))
        << "setting its own pose still places it";
}

TEST_F(RigidbodyTest, ABodyCarriesTheCollidersOfItsChildren) {
    SceneObject& root = placed("Root", {0, 0, 0});
    Rigidbody& body = root.addComponent<Rigidbody>();
    body.useGravity = false;
    root.addComponent<BoxCollider>();
    BoxCollider& arm = boxAt("Arm", {3, 0, 0});
    arm.transform().setParent(&root.transform());
    EXPECT_EQ(arm.attachedBody(), &body);
    body.setVelocity({0, 0, 2});
    frames(64);
    RayHit hit;
    // After one second at 2 m/s the arm is at z = 2. The ray comes down at x = 3, clear of the
    // root's box, which ends at x = 0.5, so it can hit nothing but the arm. The hit names the
    // child's collider, not the root's.
    ASSERT_TRUE(raycast({3, 5, 2}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &arm);
    EXPECT_NEAR(arm.transform().position().z, 2.0f, 0.05f);

    arm.transform().setParent(nullptr);
    frames(1);
    EXPECT_EQ(arm.attachedBody(), nullptr) << "taken off, it is static";
}

TEST_F(RigidbodyTest, AKinematicBodyMovedByMovePositionEndsThere) {
    BoxCollider& box = boxAt("Lift", {0, 0, 0});
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    body.isKinematic = true;
    frames(2);
    // Both targets are requests for the next step, which carries the body the whole way.
    body.movePosition({0, 1, 0});
    body.moveRotation(Quat::fromEuler(0, 90, 0));
    steps(1);
    EXPECT_TRUE(near(box.transform().position(), {0, 1, 0}, 1e-5f));
    EXPECT_TRUE(sameRotation(box.transform().rotation(), Quat::fromEuler(0, 90, 0), 1e-2f));
}

TEST_F(RigidbodyTest, ABodyRefusesNonFiniteInput) {
    Rigidbody& body = floatingBody(1.0f);
    body.setVelocity({1, 0, 0});
    body.setVelocity({kNaN, 0, 0});
    body.addForce({0, kNaN, 0}, ForceMode::Impulse);
    body.addExplosionForce(kNaN, {}, 1.0f);
    body.movePosition({kNaN, 0, 0});
    // One message for each of the four calls with NaN. The finite setVelocity before them logs
    // nothing, and its value must survive them.
    EXPECT_EQ(log().count("non-finite argument refused"), 4u);
    EXPECT_EQ(body.velocity(), (Vec3{1, 0, 0}));

    // Mass is a plain field, with no call that could turn the value down, so this message and the
    // one for the pose are looked for after steps have run.
    body.mass = kNaN;
    body.transform().setPosition({0, kNaN, 0});
    steps(2);
    EXPECT_TRUE(log().contains("non-finite mass refused"));
    EXPECT_TRUE(log().contains("non-finite pose refused"));
    EXPECT_TRUE(std::isfinite(body.transform().position().y)) << "the body keeps its last good pose";
    // Zero is finite, so it takes another path than NaN: the mass is replaced and logged, not
    // refused.
    body.mass = 0.0f;
    steps(1);
    EXPECT_TRUE(log().contains("made tiny"));
}
