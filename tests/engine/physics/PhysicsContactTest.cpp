/*
 * Checks how touches between colliders are reported as enter, stay and exit events, for triggers
 * and for solid collisions. Scenes are built in code, simulated for a number of frames, and judged
 * by the list of strings a ContactRecorder has gathered. Contacts come from fixed steps of 0.02 s
 * while frames last 1/64 s, so a frame may pass without a step and stays are checked as ranges.
 * The order within the lists matters as much as their content.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using physicstest::boxAt;
using physicstest::ContactRecorder;
using physicstest::floorAt;
using testsupport::EngineTest;

class PhysicsContactTest : public EngineTest {};

namespace {

struct TriggerScene {
    BoxCollider* trigger;
    BoxCollider* mover;
    ContactRecorder* inTrigger;
    ContactRecorder* onMover;
};

// A kinematic box waits left of a trigger, ready to be pushed through it.
TriggerScene triggerScene() {
    TriggerScene s{};
    s.trigger = &boxAt("Trigger", {0, 0, 0});
    s.trigger->isTrigger = true;
    s.inTrigger = &s.trigger->object().addComponent<ContactRecorder>();
    s.mover = &boxAt("Mover", {-2, 0, 0}, {0.5f, 0.5f, 0.5f});
    s.mover->object().addComponent<Rigidbody>().isKinematic = true;
    s.onMover = &s.mover->object().addComponent<ContactRecorder>();
    return s;
}

// Moves in small jumps with a frame after each, so the simulation sees the positions in between.
// One jump over the whole distance would skip the trigger.
void moveBy(const Collider& collider, Vec3 offset, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
        collider.transform().setPosition(collider.transform().position() + offset);
        runFrame(testsupport::kFrame);
    }
}

// Enter, then one stay a step, then exit, with the other side named.
void expectEnterStaysExit(const std::vector<std::string>& events, const std::string& other) {
    // Four events mean an enter, at least two stays and an exit. A failed assertion returns from
    // this helper alone, which keeps front() and back() off an empty list.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), "trigger enter " + other);
    EXPECT_EQ(events.back(), "trigger exit " + other);
    for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], "trigger stay " + other);
}

// A recorder that notes its start among its contacts.
class StartNotingRecorder : public ContactRecorder {
public:
    static constexpr const char* kClassName = "StartNotingRecorder";
    void onStarted() override { events.push_back("started"); }
};

// A kinematic box with a start-noting recorder, made where a trigger stands.
SceneObject& recordedBoxInTrigger(const std::string& name) {
    BoxCollider& trigger = boxAt("Trigger", {0, 0, 0});
    trigger.isTrigger = true;
    BoxCollider& box = boxAt(name, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    box.object().addComponent<Rigidbody>().isKinematic = true;
    box.object().addComponent<StartNotingRecorder>();
    return box.object();
}

// Makes one copy of its template in its first fixed step.
class FixedStepSpawner : public Component {
public:
    static constexpr const char* kClassName = "FixedStepSpawner";
    void onFixedStep() override {
        // The Ref to the copy doubles as the flag that spawning is done.
        if (made) return;
        SceneObject& copy = instantiate(*original);
        copy.setActive(true);
        made = copy.getComponent<StartNotingRecorder>();
    }
    Ref<SceneObject> original;
    Ref<StartNotingRecorder> made;
};

}  // namespace

// Covers two ways for an object to overlap from its first moment: built by a loading scene, and
// copied in the middle of a fixed step. In both, the list must begin with the start and go on with
// the trigger.
TEST_F(PhysicsContactTest, ContactsReachAComponentOnlyAfterItsStart) {
    scenes().add("touching at load", [] { recordedBoxInTrigger("Loaded"); });
    scenes().load("touching at load");
    frames(4);
    const auto* loaded = findObject("Loaded")->getComponent<StartNotingRecorder>();
    EXPECT_EQ(loaded->events.front(), "started");
    EXPECT_EQ(loaded->events.at(1), "trigger enter Trigger");

    SceneObject& original = recordedBoxInTrigger("Copied");
    // Switched off before a frame runs, so the template takes no part; the spawner switches its
    // copy on.
    original.setActive(false);
    FixedStepSpawner& spawner = createObject("spawner").addComponent<FixedStepSpawner>();
    spawner.original = original;
    frames(4);
    ASSERT_TRUE(spawner.made);
    EXPECT_EQ(spawner.made->events.front(), "started");
    EXPECT_EQ(spawner.made->events.at(1), "trigger enter Trigger");
}

TEST_F(PhysicsContactTest, AKinematicBodyPassingThroughATriggerEntersStaysAndLeaves) {
    const TriggerScene s = triggerScene();
    frames(4);
    EXPECT_TRUE(s.inTrigger->events.empty());
    // 40 frames of 0.1 carry the mover from -2 to 2, clear of the trigger on the far side.
    moveBy(*s.mover, {0.1f, 0, 0}, 40);
    expectEnterStaysExit(s.inTrigger->events, "Mover");
    expectEnterStaysExit(s.onMover->events, "Trigger");
    // From -0.75 to 0.75 at 0.1 a frame, 1/64 s frames and 0.02 s steps: about a dozen steps inside.
    EXPECT_GE(s.inTrigger->count("trigger stay"), 8);
    // 1.5 units at 0.1 a frame take 15 frames, or 0.234 s, which holds 11 or 12 steps; the first
    // gives the enter rather than a stay.
    EXPECT_LE(s.inTrigger->count("trigger stay"), 14);
    const size_t seen = s.inTrigger->events.size();
    frames(10);
    EXPECT_EQ(s.inTrigger->events.size(), seen) << "nothing once it has left";
}

// Overlaps the two, ends the overlap by switching off or destroying one side, and expects silence:
// an exit belongs to colliders that move apart while both still take part.
TEST_F(PhysicsContactTest, ALeavingThatIsNotAMoveSendsNoExit) {
    struct Case {
        const char* how;
        std::function<void(TriggerScene&)> leave;
    };
    const Case cases[] = {
        {"mover's collider disabled", [](TriggerScene& s) { s.mover->setEnabled(false); }},
        {"mover deactivated", [](TriggerScene& s) { s.mover->object().setActive(false); }},
        {"mover destroyed", [](TriggerScene& s) { destroy(s.mover->object()); }},
        {"trigger disabled", [](TriggerScene& s) { s.trigger->setEnabled(false); }},
        {"mover's collider destroyed", [](TriggerScene& s) { destroy(*s.mover); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        resetEngine();
        TriggerScene s = triggerScene();
        s.mover->transform().setPosition({0, 0, 0});
        frames(6);
        ASSERT_EQ(s.inTrigger->count("trigger enter"), 1);
        // Held as a Ref because one case destroys the object. The Ref then tests false, whereas
        // the raw pointer in s must not be used any more.
        const Ref<SceneObject> mover(s.mover->object());
        c.leave(s);
        frames(1);
        // A mover that still exists is also moved far off, so a late exit caused by the real
        // separation would show up.
        if (mover) mover->transform().setPosition({-5, 0, 0});
        frames(6);
        EXPECT_EQ(s.inTrigger->count("trigger exit"), 0);
        EXPECT_EQ(s.inTrigger->events.back(), "trigger stay Mover");
    }
}

TEST_F(PhysicsContactTest, TouchesWithoutABodyOnEitherSideGoUnreported) {
    BoxCollider& trigger = boxAt("Trigger", {0, 0, 0});
    trigger.isTrigger = true;
    ContactRecorder& recorder = trigger.object().addComponent<ContactRecorder>();
    // Overlaps the trigger by 0.8 units along x, but neither object has a Rigidbody.
    boxAt("Crate", {0.2f, 0, 0});
    frames(10);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PhysicsContactTest, ABoxLandingOnTheFloorEntersStaysAndLeavesContact) {
    BoxCollider& floor = floorAt(0.0f);
    ContactRecorder& onFloor = floor.object().addComponent<ContactRecorder>();
    BoxCollider& box = boxAt("Box", {0, 2, 0});
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    ContactRecorder& onBox = box.object().addComponent<ContactRecorder>();
    // 64 frames are 1 s. The fall of 1.5 m takes about 0.55 s, which leaves over 20 steps of rest
    // for the stays.
    frames(64);
    ASSERT_FALSE(onBox.events.empty());
    EXPECT_EQ(onBox.events.front(), "collision enter Floor");
    EXPECT_EQ(onBox.count("collision enter"), 1);
    EXPECT_GT(onBox.count("collision stay"), 10);
    EXPECT_EQ(onBox.events.back(), "collision stay Floor");

    const Collision& hitFloor = onBox.entered;
    EXPECT_EQ(hitFloor.collider, &floor);
    EXPECT_EQ(hitFloor.rigidbody, nullptr);
    ASSERT_FALSE(hitFloor.contacts.empty());
    // Normals point toward the object that gets the report: up for the box, down for the floor.
    for (const ContactPoint& contact : hitFloor.contacts) {
        EXPECT_TRUE(near(contact.normal, {0, 1, 0}, 1e-3f));
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
    }
    // Falling 1.5 m: about 5.4 m/s as it met the floor, which rises toward it.
    EXPECT_NEAR(hitFloor.relativeVelocity.y, 5.4f, 0.3f);
    // The floor gets the same contact mirrored: it is told of the box's body, and normal and
    // relative velocity change sign.
    EXPECT_EQ(onFloor.entered.rigidbody, &body);
    ASSERT_FALSE(onFloor.entered.contacts.empty());
    EXPECT_TRUE(near(onFloor.entered.contacts.front().normal, {0, -1, 0}, 1e-3f));
    EXPECT_NEAR(onFloor.entered.relativeVelocity.y, -5.4f, 0.3f);

    // A jump by position counts as moving apart, so both sides get an exit, unlike when a collider
    // is disabled.
    box.transform().setPosition({0, 5, 0});
    frames(3);
    EXPECT_EQ(onBox.events.back(), "collision exit Floor");
    EXPECT_EQ(onBox.count("collision exit"), 1);
    EXPECT_EQ(onFloor.count("collision exit"), 1);
}

TEST_F(PhysicsContactTest, LayersThatDoNotCollidePassThroughEachOther) {
    BoxCollider& floor = floorAt(0.0f);
    floor.object().setLayer(9);
    BoxCollider& box = boxAt("Box", {0, 1, 0});
    box.object().setLayer(10);
    box.object().addComponent<Rigidbody>();
    ContactRecorder& recorder = box.object().addComponent<ContactRecorder>();
    physics().setLayersCollide(9, 10, false);
    // Asked with the layers swapped, as the setting holds for the pair in either order.
    EXPECT_FALSE(physics().layersCollide(10, 9));
    EXPECT_TRUE(physics().layersCollide(9, 9));
    // 1 s of free fall is about 4.9 m, which takes the box from 1 to about -3.9 if nothing stops
    // it.
    frames(64);
    EXPECT_LT(box.transform().position().y, -1.0f);
    EXPECT_TRUE(recorder.events.empty());
    RayHit hit;
    EXPECT_TRUE(raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit, 1u << 9)) << "queries keep their own masks";

    physics().setLayersCollide(40, 1, false);
    EXPECT_TRUE(log().contains("not both within 0-31"));
}

TEST_F(PhysicsContactTest, ContactsArriveInTheOrderTheCollidersWereMade) {
    for (const char* name : {"First", "Second", "Third"}) {
        boxAt(name, {0, 0, 0}).isTrigger = true;
    }
    BoxCollider& mover = boxAt("Mover", {0, 0, 0});
    mover.object().addComponent<Rigidbody>().isKinematic = true;
    ContactRecorder& recorder = mover.object().addComponent<ContactRecorder>();
    // Two frames are 0.031 s, time for one step, so the three overlaps are found together and
    // their places can't rank them.
    frames(2);
    ASSERT_GE(recorder.events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(recorder.events.begin(), recorder.events.begin() + 3),
              (std::vector<std::string>{"trigger enter First", "trigger enter Second", "trigger enter Third"}));
}

TEST_F(PhysicsContactTest, ATriggerCarriedByAFallingBodyMeetsTheFloorBeforeTheBodyDoes) {
    floorAt(0.0f);
    SceneObject& crate = physicstest::placed("Crate", {0, 3, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();
    ContactRecorder& recorder = crate.addComponent<ContactRecorder>();
    SceneObject& sensor = physicstest::placed("Sensor", {0, 2.5f, 0});
    // Parenting keeps the world position, so the sensor hangs 0.5 below the crate's centre, level
    // with its underside, and its sphere reaches the floor first.
    sensor.transform().setParent(&crate.transform());
    SphereCollider& reach = sensor.addComponent<SphereCollider>();
    reach.isTrigger = true;
    ContactRecorder& sensed = sensor.addComponent<ContactRecorder>();
    frames(96);
    EXPECT_EQ(reach.attachedBody(), crate.getComponent<Rigidbody>());
    ASSERT_FALSE(sensed.events.empty());
    // The sensor overlaps the crate's own box from the start, but colliders of one body don't
    // report each other, so Floor comes first.
    EXPECT_EQ(sensed.events.front(), "trigger enter Floor");
    ASSERT_FALSE(recorder.events.empty());
    // The sensor's earlier trigger enter is not in this list: it went to the sensor's object, not
    // to the body that carries it.
    EXPECT_EQ(recorder.events.front(), "collision enter Floor");
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "the trigger holds nothing up";
    EXPECT_NEAR(reach.bounds().center.y, 0.0f, 0.02f) << "it rides along";
}
