/*
 * Makes the inherited patrol count the alert state as its own.
 */
#include "game/enemies/ai/AlertStateBehaviour.h"

#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

bool AlertStateBehaviour::inOwnState(const VigilAI& ai) const { return ai.state == VigilAI::State::alert; }

}  // namespace VigilAISpace
