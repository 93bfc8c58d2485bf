/*
 * Keeps the agents that take part free of duplicates, comparing them by address, and holds the
 * shared instance, which the component that claimed it gives up again on its own destruction.
 */
#include "game/enemies/ai/VigilAIDistanceCulling.h"

#include <algorithm>

#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void VigilAIDistanceCulling::onCreated() {
    if (!instance) instance = this;
}

void VigilAIDistanceCulling::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void VigilAIDistanceCulling::AddAgent(VigilAI& agent) {
    if (!CheckAgent(agent)) agentsList.emplace_back(agent);
}

void VigilAIDistanceCulling::RemoveAgent(VigilAI& agent) {
    // An agent that was never listed is simply not found, so the call is harmless.
    std::erase_if(agentsList, [&agent](const engine::Ref<VigilAI>& entry) { return entry.get() == &agent; });
}

bool VigilAIDistanceCulling::CheckAgent(const VigilAI& agent) const {
    return std::any_of(agentsList.begin(), agentsList.end(),
                       [&agent](const engine::Ref<VigilAI>& entry) { return entry.get() == &agent; });
}

}  // namespace VigilAISpace
