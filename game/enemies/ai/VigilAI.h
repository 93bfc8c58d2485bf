#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// The NPC-AI component of every creature. Enabling or disabling it switches the creature on or
// off. So far only its state and the hit and death entry points that health calls.
class VigilAI : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAI";
    static void describe(engine::ClassBuilder& b);

    enum class State {
        normal, alert, attack, goingToCover, sawAlertTag, returningToAlert, surprised, distracted, hit, death,
        spareState
    };

    State state = State::normal;

    // Registers a hit and enters the hit state; ignored while disabled or dead.
    void Hit(engine::SceneObject* enemy = nullptr, bool callOthers = false);
    // Dies now and then switches itself off; ignored while disabled or dead unless it comes from a
    // delayed ragdoll death.
    void Death(bool callOthers = false, engine::SceneObject* enemy = nullptr, bool comingFromDeathDoll = false);
    void SetState(State stateToTurnTo);

    bool isDead() const { return state == State::death; }
};
