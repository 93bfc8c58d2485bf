#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/MethodListener.h"

class VigilAI;

namespace VigilAISpace {

// Base of a per-state behaviour of the NPC-AI: authored disabled beside the AI, which switches it
// on for its state. It keeps the AI in vigil and fires its scene-bound events when switched on and
// off.
class StateBehaviour : public engine::Component {
public:
    static void describe(engine::ClassBuilder& b);

    std::vector<engine::MethodListener> onStateEnter;
    std::vector<engine::MethodListener> onStateExit;
    engine::Ref<VigilAI> vigil;

    void onEnabled() override;
    void onDisabled() override;

protected:
    StateBehaviour() = default;
};

}  // namespace VigilAISpace
