/*
 * Moves a capsule through small physics scenes and checks where its feet end up, which collision
 * flags come back and whether it counts as grounded. Longer walks go through walk(), which runs a
 * frame and then makes one move, while single calls to move() test one displacement exactly.
 * Stopping positions follow from the obstacle's face less the capsule's 0.5 m radius, with the
 * skin width as the permitted gap. Tests that loop over cases reset the engine first so that no
 * scenery carries over.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using physicstest::boxAt;
using physicstest::ContactRecorder;
using physicstest::floorAt;
using physicstest::placed;
using testsupport::EngineTest;

class CharacterControllerTest : public EngineTest {};
using testsupport::kFrame;

namespace {

// A 2 m capsule whose transform sits at its feet.
CharacterController& walkerAt(Vec3 feet) {
    CharacterController& walker = placed("Walker", feet).addComponent<CharacterController>();
    // Half the 2 m height, so transform().position() can be read as the position of the feet
    // throughout these tests.
    walker.center = {0, 1, 0};
    return walker;
}

// Walks at a level velocity for a number of frames, always pressing down a little, as games do.
void walk(CharacterController& walker, Vec3 velocity, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
        runFrame(testsupport::kFrame);
        // The caller's y is ignored. The steady 3 m/s downwards keeps the capsule in touch with
        // the floor, which isGrounded() and the Below flag depend on.
        walker.move(Vec3{velocity.x, -3.0f, velocity.z} * kFrame);
    }
}

// A slab whose top face rises at the given angle from the floor line x = 2, going +x.
void rampFrom2(float degrees) {
    const float a = degrees * mathf::kDegToRad;
    const Quat tilt = Quat::fromAxisAngle({0, 0, 1}, degrees);
    const Vec3 up = tilt * Vec3::up();
    const Vec3 along{std::cos(a), std::sin(a), 0};
    // Confirms that the quaternion turns the same way as the sine and cosine: both must give up =
    // (-sin a, cos a, 0). A fatal assertion returns from the function it is in, which therefore
    // has to be void.
    ASSERT_TRUE(near(cross(along, Vec3::forward()) * -1.0f, up, 1e-4f)) << "the slab faces the walker";
    // The centre lies half the length (4 m) up the slope and half the thickness (0.5 m) below the
    // surface. That puts the lower edge of the top face exactly on (2, 0), whatever the angle.
    BoxCollider& ramp = boxAt("Ramp", Vec3{2, 0, 0} + along * 4.0f - up * 0.5f, {8, 1, 6});
    ramp.transform().setRotation(tilt);
}

}  // namespace

TEST_F(CharacterControllerTest, TheControllerStepsUpLedgesNoHigherThanItsStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE("ledge " + std::to_string(c.ledge));
        resetEngine();
        floorAt(0.0f);
        // The ledge spans x from 1 to 5, in the walker's way. The two heights lie on either side
        // of the default step offset of 0.3, which is checked below because the cases rely on it.
        boxAt("Ledge", {3, c.ledge * 0.5f, 0}, {4, c.ledge, 4});
        CharacterController& walker = walkerAt({0, 0.01f, 0});
        EXPECT_EQ(walker.stepOffset, 0.3f);
        walk(walker, {2, 0, 0}, 96);
        const Vec3 feet = walker.transform().position();
        if (c.climbs) {
            EXPECT_GT(feet.x, 2.0f);
            EXPECT_NEAR(feet.y, c.ledge, 0.05f);
            EXPECT_TRUE(walker.isGrounded());
        } else {
            // The ledge's face is at x = 1. At 0.5 m high it reaches the level where the capsule
            // has its full radius, so the feet stop at 1 - 0.5 = 0.5, or short of that by less
            // than the skin width.
            EXPECT_LT(feet.x, 0.5f + 0.01f);
            EXPECT_GT(feet.x, 0.5f - walker.skinWidth);
            EXPECT_NEAR(feet.y, 0.0f, 0.05f);
            EXPECT_TRUE(hasFlag(walker.collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST_F(CharacterControllerTest, TheControllerStopsAtAWallAndStandsOnTheFloor) {
    floorAt(0.0f);
    // The near face is at 2 - 0.5 = 1.5, so a capsule of radius 0.5 can bring its feet to x = 1 at
    // most.
    boxAt("Wall", {2, 1, 0}, {1, 4, 4});
    CharacterController& walker = walkerAt({0, 0.3f, 0});
    walk(walker, {2, 0, 0}, 96);
    const Vec3 feet = walker.transform().position();
    EXPECT_LE(feet.x, 1.0f);
    EXPECT_GT(feet.x, 1.0f - walker.skinWidth);
    EXPECT_GE(feet.y, 0.0f);
    EXPECT_LT(feet.y, 0.05f) << "the capsule rests on the floor";
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_TRUE(hasFlag(walker.collisionFlags(), CollisionFlags::Below));
    EXPECT_TRUE(hasFlag(walker.collisionFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, TheControllerSlidesAlongAWallItMeetsAtAnAngle) {
    BoxCollider& wall = boxAt("Wall", {3, 1, 0}, {1, 4, 20});
    wall.transform().setRotation(Quat::fromEuler(0, 45, 0));
    const Vec3 faceNormal = wall.transform().rotation() * Vec3::left();
    Vec3 along = normalized(cross(Vec3::up(), faceNormal));
    if (dot(along, Vec3::right()) < 0.0f) along = -along;
    ASSERT_NEAR(dot(faceNormal, Vec3::right()), -std::sqrt(0.5f), 1e-4f) << "the wall faces the walker at 45 degrees";
    CharacterController& walker = walkerAt({0, 0, 0});
    const Vec3 start = walker.transform().position();
    const Vec3 motion{2, 0, 0};
    // The wall's face is 3 * 0.707 - 0.5 = 1.62 m from the start along its normal, so the capsule
    // touches after about 1.59 m of the 2 m. The rest must turn into sliding within this one call:
    // the part along the wall stays 2 * 0.707 = 1.41 m, and only the part into the wall is lost.
    const CollisionFlags flags = walker.move(motion);
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    const Vec3 moved = walker.transform().position() - start;
    EXPECT_NEAR(dot(moved, along), dot(motion, along), 0.02f) << "the part along the wall is kept";
    const Vec3 axis = walker.transform().position() + Vec3{0, 1, 0};
    // Measured along the wall's normal from the capsule's axis, so it should equal the radius plus
    // a gap smaller than the skin.
    const float clearance = dot(axis - wall.closestPoint(axis), faceNormal);
    EXPECT_GT(clearance, walker.radius - 1e-3f);
    EXPECT_LT(clearance, walker.radius + walker.skinWidth);
}

TEST_F(CharacterControllerTest, TheControllerIsGroundedOnAFloorAndNotInTheAir) {
    floorAt(0.0f);
    frames(1);
    CharacterController& walker = walkerAt({0, 0.02f, 0});
    EXPECT_EQ(walker.move({0, -0.1f, 0}), CollisionFlags::Below);
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0.0f, 0.01f);

    walker.transform().setPosition({0, 5, 0});
    EXPECT_EQ(walker.move({0, -0.1f, 0}), CollisionFlags::None);
    EXPECT_FALSE(walker.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 4.9f, 1e-4f) << "a teleport is where the next move starts";
    // Velocity is the 0.1 m of the move divided by the frame time. The 5 m teleport must not be
    // counted in it.
    EXPECT_TRUE(near(walker.velocity(), Vec3{0, -0.1f, 0} / kFrame, 1e-2f));
}

TEST_F(CharacterControllerTest, TheControllerClimbsGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        resetEngine();
        floorAt(0.0f);
        rampFrom2(c.degrees);
        CharacterController& walker = walkerAt({0, 0.01f, 0});
        walk(walker, {2, 0, 0}, 128);
        const float feet = walker.transform().position().y;
        if (c.climbs) {
            EXPECT_GT(feet, 0.5f);
        } else {
            EXPECT_LT(feet, 0.1f);
            // On the 60 degree ramp the round lower end touches the slope before the feet reach
            // its foot: 0.25 / sin 60 = 0.29 m earlier, near x = 1.71.
            EXPECT_LT(walker.transform().position().x, 2.0f);
        }
    }
}

TEST_F(CharacterControllerTest, ADisabledControllerIgnoresMovesAndQueries) {
    CharacterController& walker = walkerAt({0, 0, 0});
    RayHit hit;
    ASSERT_TRUE(raycast({0, 1, -5}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &walker);
    // The ray starts at z = -5 and meets the capsule's side at z = -0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    walker.setEnabled(false);
    EXPECT_EQ(walker.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(walker.transform().position(), Vec3::zero());
    EXPECT_FALSE(raycast({0, 1, -5}, {0, 0, 1}, 10.0f, hit));
}

TEST_F(CharacterControllerTest, TheCapsuleStaysUprightWhateverTheRotation) {
    CharacterController& walker = walkerAt({0, 0, 0});
    walker.transform().setEulerAngles({0, 0, 90});
    walker.center = Vec3::zero();
    frames(1);
    // A capsule that followed the 90 degree roll would lie along x, with extents (1, 0.5, 0.5).
    EXPECT_TRUE(near(walker.bounds().extents, {0.5f, 1, 0.5f}, 1e-4f));
}

TEST_F(CharacterControllerTest, AControllerWalkingThroughATriggerEntersAndLeaves) {
    floorAt(0.0f);
    // The trigger spans x from 1.5 to 2.5. With a radius of 0.5 the capsule touches it from x = 1
    // and is clear of it after x = 3, so the walk has to pass 3 before an exit can be expected.
    BoxCollider& trigger = boxAt("Trigger", {2, 1, 0}, {1, 2, 2});
    trigger.isTrigger = true;
    ContactRecorder& recorder = trigger.object().addComponent<ContactRecorder>();
    CharacterController& walker = walkerAt({0, 0.01f, 0});
    walk(walker, {2, 0, 0}, 128);
    EXPECT_GT(walker.transform().position().x, 3.0f) << "a trigger does not block";
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events.front(), "trigger enter Walker");
    EXPECT_EQ(recorder.events.back(), "trigger exit Walker");
    EXPECT_EQ(recorder.count("trigger enter"), 1);
}

TEST_F(CharacterControllerTest, TheControllerRefusesNonFiniteMotion) {
    floorAt(0.0f);
    CharacterController& walker = walkerAt({0, 0.01f, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(walker.move({nan, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(walker.move({0, std::numeric_limits<float>::infinity(), 0}), CollisionFlags::None);
    EXPECT_EQ(log().count("non-finite motion refused"), 2u);
    EXPECT_TRUE(near(walker.transform().position(), {0, 0.01f, 0}));
    // The field can be set to any value, so the check happens when move() uses it. The position
    // must stay finite even then.
    walker.stepOffset = nan;
    walker.move({0.1f, -0.1f, 0});
    EXPECT_TRUE(log().contains("non-finite stepOffset refused"));
    EXPECT_TRUE(std::isfinite(walker.transform().position().x));
}
