#include "game/enemies/ai/VigilAI.h"

#include "engine/core/FieldCodec.h"

void VigilAI::describe(engine::ClassBuilder& b) { b.field("state", &VigilAI::state); }

void VigilAI::Hit(engine::SceneObject* /*enemy*/, bool /*callOthers*/) {
    if (state == State::death || !enabled()) return;
    SetState(State::hit);
}

void VigilAI::Death(bool /*callOthers*/, engine::SceneObject* /*enemy*/, bool comingFromDeathDoll) {
    if (!comingFromDeathDoll && (state == State::death || !enabled())) return;
    SetState(State::death);
    setEnabled(false);
}

void VigilAI::SetState(State stateToTurnTo) { state = stateToTurnTo; }
