/*
 * Hangs a rod from a fixed block by a hinge or a cone-twist joint, pushes it and records the
 * extremes of its swing over many frames. The pendulum() helper builds the pair and leaves the
 * joint's axis and limits to the test, which sets them before running the first frames. Later
 * tests cover how a joint comes and goes with its bodies, that joined bodies ignore each other's
 * contact, and what happens when there is nothing to join.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using physicstest::boxAt;

namespace {

// A kinematic block holding a rod that hangs from its underside; the rod's top is the joint.
struct Pendulum {
    // Both bodies belong to their scene objects; these pointers are valid only until the scene is
    // reset.
    Rigidbody* block = nullptr;
    Rigidbody* rod = nullptr;
};

class JointTest : public testsupport::EngineTest {
protected:
    template <typename J>
    static Pendulum pendulum(J** joint = nullptr) {
        BoxCollider& block = boxAt("Block", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
        Pendulum p;
        p.block = &block.object().addComponent<Rigidbody>();
        p.block->isKinematic = true;
        BoxCollider& rod = boxAt("Rod", {0, 2.3f, 0}, {0.1f, 1.0f, 0.1f});
        p.rod = &rod.object().addComponent<Rigidbody>();
        p.rod->angularDrag = 0.3f;
        J& made = rod.object().addComponent<J>();
        made.otherBody = p.block;
        // The block's underside is at 3 - 0.2 = 2.8 and the rod's top at 2.3 + 0.5 = 2.8, so the
        // joint starts with nothing to correct. No frame runs in here, which leaves callers time
        // to set the axis and limits.
        made.anchor = {0, 0.5f, 0};  // the rod's top, at the block's underside
        if (joint) *joint = &made;
        return p;
    }

    // Where the rod's top is, in the world.
    static Vec3 top(const Pendulum& p) { return p.rod->transform().transformPoint({0, 0.5f, 0}); }

    // The rod's turn about the x axis from hanging straight down, in degrees.
    static float pitch(const Pendulum& p) {
        const Vec3 down = p.rod->transform().rotation() * Vec3::down();
        // A turn by t about +x takes down to (0, -cos t, -sin t), so negating both parts gives
        // atan2(sin t, cos t) = t, sign included.
        return std::atan2(-down.z, -down.y) * 180.0f / 3.14159265f;
    }
    static float tilt(const Pendulum& p) {
        const Vec3 down = p.rod->transform().rotation() * Vec3::down();
        // Unsigned, the same for a swing in any direction. Rounding can carry the cosine slightly
        // past 1, where acos would return NaN, hence the clamp.
        return std::acos(std::clamp(-down.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    }
};

}  // namespace

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisAndWithinItsLimits) {
    struct Case {
        const char* what;
        Vec3 push;      // velocity change at the rod's middle
        float reached;  // the rod's turn about x gets this far
    };
    // A turn about +x takes the rod's lower end towards -z. Limits give a little, as Bullet's do.
    constexpr float kGive = 4.0f;
    const Case cases[] = {
        {"pushed back, up to the upper limit", {0, 0, -4}, 55.0f},
        {"pushed forward, up to the lower limit", {0, 0, 3}, -8.0f},
        {"pushed sideways, it does not swing sideways", {4, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        HingeJoint* hinge = nullptr;
        const Pendulum p = pendulum(&hinge);
        hinge->axis = {1, 0, 0};
        hinge->lowerLimit = -10.0f;
        hinge->upperLimit = 60.0f;
        // The joint must exist before the push, or the rod would simply fly off.
        frames(2);
        ASSERT_TRUE(hinge->joined());
        p.rod->addForce(c.push, ForceMode::VelocityChange);
        float least = 0.0f;
        float most = 0.0f;
        float sideways = 0.0f;
        for (int i = 0; i < 64 * 2; ++i) {
            frames(1);
            least = std::min(least, pitch(p));
            most = std::max(most, pitch(p));
            sideways = std::max(sideways, std::abs(p.rod->transform().position().x));
            EXPECT_LT(distance(top(p), {0, 2.8f, 0}), 0.05f) << "held at the anchor, frame " << i;
        }
        EXPECT_GE(least, -10.0f - kGive);
        EXPECT_LE(most, 60.0f + kGive);
        // With reached = 55 the rod must get to 55 degrees or more; with -8 only the zero it
        // started from is asked of this bound, and the next line tests the lower side. For the
        // sideways push both bounds are zero, so the drift check decides.
        EXPECT_GE(most, std::max(c.reached, 0.0f));
        EXPECT_LE(least, std::min(c.reached, 0.0f));
        EXPECT_LT(sideways, 0.02f);
    }
}

TEST_F(JointTest, AConeTwistSwingsEveryWayWithinItsCone) {
    // The diagonal push has a speed of hypot(2.8, 2.8) = 3.96, nearly the 4 of the others, so the
    // same limits can be expected in every direction.
    for (const Vec3 push : {Vec3{0, 0, 4}, Vec3{-4, 0, 0}, Vec3{2.8f, 0, -2.8f}}) {
        SCOPED_TRACE(push.x * 10 + push.z);
        resetEngine();
        ConeTwistJoint* cone = nullptr;
        const Pendulum p = pendulum(&cone);
        cone->axis = {0, -1, 0};  // along the rod
        cone->swingLimit = 30.0f;
        cone->twistLimit = 10.0f;
        frames(2);
        p.rod->addForce(push, ForceMode::VelocityChange);
        float most = 0.0f;
        for (int i = 0; i < 64 * 2; ++i) {
            frames(1);
            most = std::max(most, tilt(p));
            EXPECT_LT(distance(top(p), {0, 2.8f, 0}), 0.05f) << "held at the anchor, frame " << i;
        }
        // The lower bound matters too: a joint that allowed no swing at all would pass the upper
        // one.
        EXPECT_GT(most, 26.0f);
        EXPECT_LT(most, 34.0f) << "the limit gives a little, as Bullet's do";
    }
}

TEST_F(JointTest, AJointActsOnlyWhileOneOfItsBodiesMovesAndComesBackWithItsBody) {
    HingeJoint* hinge = nullptr;
    const Pendulum p = pendulum(&hinge);
    p.rod->isKinematic = true;
    frames(2);
    EXPECT_TRUE(hinge->joined());
    p.rod->transform().setPosition({1, 2.3f, 0});  // two kinematic bodies: the joint holds nothing
    frames(4);
    EXPECT_TRUE(near(p.rod->transform().position(), {1, 2.3f, 0}));

    // Put back under the anchor first, so that the joint can be made again without pulling the rod
    // across.
    p.rod->transform().setPosition({0, 2.3f, 0});
    p.rod->setEnabled(false);
    // No frame runs in between: disabling the body must undo the joint at once.
    EXPECT_FALSE(hinge->joined());
    p.rod->isKinematic = false;
    p.rod->setEnabled(true);
    frames(64);
    EXPECT_TRUE(hinge->joined()) << "made again once its body is back";
    EXPECT_LT(distance(top(p), {0, 2.8f, 0}), 0.05f);

    hinge->setEnabled(false);
    frames(64);
    EXPECT_LT(p.rod->transform().position().y, 0.0f) << "let go, it falls";
}

TEST_F(JointTest, TheJoinedBodiesDoNotCollideWithEachOther) {
    // The rod starts inside the block; joined, neither is pushed out.
    BoxCollider& block = boxAt("Block", {0, 3, 0});
    Rigidbody& fixed = block.object().addComponent<Rigidbody>();
    fixed.isKinematic = true;
    BoxCollider& rod = boxAt("Rod", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody& body = rod.object().addComponent<Rigidbody>();
    // With gravity off and the block kinematic, a contact between the two would show up as
    // movement of the rod.
    body.useGravity = false;
    rod.object().addComponent<ConeTwistJoint>().otherBody = &fixed;
    frames(32);
    EXPECT_TRUE(near(rod.transform().position(), {0, 3, 0}, 1e-3f));
}

TEST_F(JointTest, AJointWithNothingToJoinSaysSoOnceAndHoldsNothing) {
    BoxCollider& rod = boxAt("Rod", {0, 3, 0});
    rod.object().addComponent<Rigidbody>();
    HingeJoint& hinge = rod.object().addComponent<HingeJoint>();
    // otherBody is never set. Running 64 frames shows that the message is logged once and not on
    // each frame, and that the rod falls as a free body.
    frames(64);
    EXPECT_FALSE(hinge.joined());
    EXPECT_EQ(log().count("HingeJoint on \"Rod\": joins nothing"), 1u);
    EXPECT_LT(rod.transform().position().y, 0.0f);
}
