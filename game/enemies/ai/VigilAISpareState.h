#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/ai/SpareState.h"
#include "game/enemies/ai/VigilAI.h"
#include "engine/core/Link.h"

namespace VigilAISpace {

// The named extra states of a creature (its off-mesh-link jump among them): entering one puts the
// AI in its spare state with all behaviours off, and leaving returns it to the state it was in.
class VigilAISpareState : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAISpareState";
    static void describe(engine::ClassBuilder& b);

    std::vector<SpareState> spareStates;
    engine::Ref<VigilAI> vigil;  // set by the AI when it starts
    int chosenState = -1;        // the index of the spare state in force
    bool isExitOnTimer = false;
    float stateTimer = 0.0f;  // seconds in the spare state
    VigilAI::State previousVigilState = VigilAI::State::normal;

    // In place of the editor's validation: names without surrounding white space.
    void onCreated() override;

    // Enters the first spare state of that name; nothing when there is none. An index below 0
    // picks an animation (or a sound) at random, one past the list none.
    void SetState(const std::string& stateName, int animIndex, int audioIndex);
    void ExitState();
    // Counts the time of a timed spare state and leaves it when it is up.
    void StateTimer();

    bool HasState(const std::string& stateName) const { return find(stateName) >= 0; }
    const SpareState* Chosen() const;

private:
    int find(const std::string& stateName) const;
    void enter(VigilAI& ai, int index, int animIndex, int audioIndex);
};

}  // namespace VigilAISpace
