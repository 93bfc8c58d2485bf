#pragma once

#include "game/enemies/ai/NormalStateBehaviour.h"

namespace VigilAISpace {

// The behaviour of the alert state: the patrol of the normal state at the alert speeds and
// animations set on it. So far nothing more: the timed return to normal and its sounds are not
// there yet. The attack behaviour borrows its speeds and animations for searching.
class AlertStateBehaviour : public NormalStateBehaviour {
public:
    static constexpr const char* kClassName = "AlertStateBehaviour";

protected:
    bool inOwnState(const VigilAI& ai) const override;
};

}  // namespace VigilAISpace
