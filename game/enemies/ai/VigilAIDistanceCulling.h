#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VigilAI;

namespace VigilAISpace {

// The scene's one manager of distance culling. So far only the list of the agents that take part:
// agents in the normal or alert state with distance culling register, others leave.
class VigilAIDistanceCulling : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAIDistanceCulling";

    static inline engine::Ref<VigilAIDistanceCulling> instance;  // the first one made

    std::vector<engine::Ref<VigilAI>> agentsList;

    void onCreated() override;
    void onDestroyed() override;

    void AddAgent(VigilAI& agent);     // once
    void RemoveAgent(VigilAI& agent);  // only unregisters
    bool CheckAgent(const VigilAI& agent) const;
};

}  // namespace VigilAISpace
