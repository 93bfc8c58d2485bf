#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameSetup.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAISpareState.h"
#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

namespace aitest {

// A behaviour for the slots: counts its switching and, while enabled and given a point, walks its
// creature there every frame.
class TestBehaviour : public engine::Component {
public:
    static constexpr const char* kClassName = "TestBehaviour";

    std::string label;
    int entered = 0;
    int exited = 0;
    std::optional<engine::Vec3> walkTo;
    float speed = 2.0f;
    std::string anim = "Walk";
    bool arrived = false;

    void onEnabled() override { ++entered; }
    void onDisabled() override { ++exited; }
    void onFrameStep() override {
        if (walkTo) arrived = getComponent<VigilAI>()->MoveTo(*walkTo, speed, 10.0f, anim, 0.25f, "front", 0.0f);
    }
};

// Counts what scene-bound events call on it, by method name.
class EventRecorder : public engine::Component {
public:
    static constexpr const char* kClassName = "EventRecorder";
    static void describe(engine::ClassBuilder& b) {
        b.method("Heard", &EventRecorder::Heard);
        b.method("HeardEnd", &EventRecorder::HeardEnd);
    }
    int heard = 0;
    int heardEnd = 0;
    void Heard() { ++heard; }
    void HeardEnd() { ++heardEnd; }
};

inline constexpr int kPlayerLayer = 8;
inline constexpr int kLevelLayer = 9;

// Sight that takes objects tagged "Player" on the player layer, blocked by the level's layer, on
// every frame, between 6 m below and 6 m above the creature.
inline void seesPlayers(VigilAI& ai) {
    ai.vision.hostileTags = {"Player"};
    ai.vision.hostileAndAlertLayers = 1 << kPlayerLayer;
    ai.vision.layersToDetect = 1 << kLevelLayer;
    ai.vision.maxSightLevel = 6.0f;
    ai.vision.minSightLevel = -6.0f;
    ai.vision.pulseRate = 0;
}

// A small ball tagged "Player" on the player layer, for a creature to see.
inline engine::SceneObject& hostileAt(engine::Vec3 at, float radius = 0.05f, const std::string& name = "Player") {
    engine::SceneObject& o = engine::createObject(name);
    o.setTag("Player");
    o.setLayer(kPlayerLayer);
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>().radius = radius;
    return o;
}

// A wall that blocks sight on the level's layer (or another).
inline engine::SceneObject& wallAt(engine::Vec3 centre, engine::Vec3 size, int layer = kLevelLayer) {
    engine::SceneObject& o = engine::createObject("Wall");
    o.setLayer(layer);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
}

struct Creature {
    engine::SceneObject* object = nullptr;
    VigilAI* ai = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    VigilAISpace::VigilAISpareState* spare = nullptr;
    TestBehaviour* normal = nullptr;
    std::vector<TestBehaviour*> slots;  // every slot filled, in switching order, when asked for
};

struct CreatureSetup {
    engine::Vec3 at{};
    bool spareStates = true;
    bool everySlot = false;
    float radius = 0.4f;
};

// The states a creature's animation controller has, one second each unless said.
inline engine::ControllerDescription creatureStates() {
    const auto looping = [](std::string name, float length = 1.0f) {
        return engine::StateDescription{.name = std::move(name), .length = length, .loop = true};
    };
    engine::LayerDescription layer{.name = "Base", .defaultState = "Idle"};
    for (const char* name : {"Idle", "Walk", "Run", "TurnLeft", "TurnRight", "JumpStart", "Jump", "Fall", "Jump_end",
                             "Hit", "Death"}) {
        layer.states.push_back(looping(name));
    }
    return {{}, {std::move(layer)}};
}

// A ragdoll bone under the creature: a box collider, a trigger unless said, with a body, kinematic
// unless said (as bones are authored: a dynamic body keeps its world pose when the creature moves).
inline engine::Rigidbody& boneOf(const Creature& c, const std::string& name, engine::Vec3 local,
                                 bool trigger = true, bool kinematic = true) {
    engine::SceneObject& bone = engine::createObject(name);
    bone.transform().setParent(&c.object->transform(), false);
    bone.transform().setLocalPosition(local);
    engine::BoxCollider& box = bone.addComponent<engine::BoxCollider>();
    box.size = {0.3f, 0.3f, 0.3f};
    box.isTrigger = trigger;
    engine::Rigidbody& body = bone.addComponent<engine::Rigidbody>();
    body.mass = 2.0f;
    body.isKinematic = kinematic;
    return body;
}

// A fresh engine with the game's classes and a controller for the creatures.
class AITest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerClasses();
        controller_ = engine::AnimatorController::build("Creature", creatureStates());
    }

    // A fresh engine again, within a test.
    static void restart() {
        engine::resetEngine();
        registerClasses();
    }

    // A creature starting in the normal state, its behaviours authored disabled; it starts in the
    // next frame.
    Creature creature(const CreatureSetup& setup) {
        Creature c;
        engine::SceneObject& o = engine::createObject("Creature");
        o.setActive(false);
        o.transform().setPosition(setup.at);
        c.object = &o;
        c.agent = &o.addComponent<engine::NavAgent>();
        c.agent->setRadius(setup.radius);
        c.agent->setHeight(1.8f);
        c.animator = &o.addComponent<engine::Animator>();
        c.animator->controller = controller_.get();
        o.addComponent<engine::CapsuleCollider>();
        o.addComponent<engine::AudioSource>();
        c.ai = &o.addComponent<VigilAI>();
        c.ai->useNormalStateOnAwake = true;
        c.ai->useOffMeshLinks = true;
        c.ai->jumpAnim = "Jump";
        c.ai->fallAnim = "Fall";
        if (setup.spareStates) {
            c.spare = &o.addComponent<VigilAISpace::VigilAISpareState>();
            VigilAISpace::SpareState jumpStart{.stateName = "JumpStart", .animsToPlay = {"JumpStart"}};
            jumpStart.exitMethod = VigilAISpace::SpareState::ExitMethod::ManualExit;
            VigilAISpace::SpareState jumpEnd{.stateName = "JumpEnd", .animsToPlay = {"Jump_end"}};
            jumpEnd.exitTimer = 0.5f;
            c.spare->spareStates = {jumpStart, jumpEnd};
        }
        const int count = setup.everySlot ? 9 : 1;
        for (int i = 0; i < count; ++i) {
            TestBehaviour& slot = o.addComponent<TestBehaviour>();
            slot.setEnabled(false);
            c.slots.push_back(&slot);
        }
        c.normal = c.slots.front();
        engine::Ref<engine::Component>* slotFields[] = {
            &c.ai->normalStateBehaviour,  &c.ai->alertStateBehaviour,   &c.ai->attackStateBehaviour,
            &c.ai->coverShooterBehaviour, &c.ai->goingToCoverBehaviour, &c.ai->distractedStateBehaviour,
            &c.ai->surprisedStateBehaviour, &c.ai->hitStateBehaviour,   &c.ai->companionBehaviour};
        const char* labels[] = {"normal", "alert", "attack", "coverShooter", "goingToCover",
                                "distracted", "surprised", "hit", "companion"};
        for (int i = 0; i < count; ++i) {
            *slotFields[i] = c.slots[static_cast<size_t>(i)];
            c.slots[static_cast<size_t>(i)]->label = labels[i];
        }
        if (!setup.everySlot) c.slots.clear();
        o.setActive(true);
        return c;
    }

    // The state the controller's layer 0 is going to: the next one during a cross-fade.
    static std::string playing(const engine::Animator& animator) {
        return animator.isInTransition(0) ? animator.nextState(0).name() : animator.currentState(0).name();
    }

private:
    static void registerClasses() {
        GameSetup::registerAll();
        engine::classOf<TestBehaviour>();
        engine::classOf<EventRecorder>();
    }

    std::unique_ptr<engine::AnimatorController> controller_;
};

// The same on a 20 m square floor about the origin.
class AIOnAFloorTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        navtest::squareFloor();
    }

    static void fresh() {
        restart();
        navtest::squareFloor();
    }
};

}  // namespace aitest
