#pragma once

#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Failure.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// A link that a component needs led nowhere: a scene reference left unset (or whose target is
// gone), a lookup that found nothing. Like any failure it ends the current step; the dispatcher
// logs it once per component and link, not in every frame that meets it again.
class MissingLink : public MissingReference {
public:
    MissingLink(const Component& owner, std::string_view link);

    EntityId owner() const { return owner_; }
    const std::string& link() const { return link_; }

private:
    EntityId owner_;
    std::string link_;
};

// Engine side: true the first time this component's link is reported since the engine's reset.
bool firstReportOf(const MissingLink& failure);
// Logs a link needForPart found missing, the first time only.
void reportSkippedPart(const MissingLink& failure, const Component& owner);

// The target of a link the owner needs: `link` names it in the log (the field's name, or what
// was looked up). Without a target the owner's current step ends here.
//
//     engine::need(*this, secretpanelObj, "secretpanelObj").activeSelf()
template <typename T>
T& need(const Component& owner, const Ref<T>& target, std::string_view link) {
    if (T* found = target.get()) return *found;
    throw MissingLink(owner, link);
}

template <typename T>
T& need(const Component& owner, T* found, std::string_view link) {
    if (found) return *found;
    throw MissingLink(owner, link);
}

// A link one part of the owner's work needs, where the design says that part alone ends without it
// and the rest of the step goes on: the target, or nullptr after the missing link is logged (once
// per component and link, as for need). Say beside the call which rule ends only that part.
//
//     if (NavAgent* agent = engine::needForPart(*this, navmeshAgent, "navmeshAgent")) agent->...
template <typename T>
T* needForPart(const Component& owner, const Ref<T>& target, std::string_view link) {
    if (T* found = target.get()) return found;
    reportSkippedPart(MissingLink(owner, link), owner);
    return nullptr;
}

// A link the design lets the scene leave out: the target, or nullptr when there is none, and
// then the caller skips what it would have done with it. Say beside the call which rule allows it.
//
//     if (AudioSource* landing = engine::optionalLink(audioDown)) landing->play();
template <typename T>
T* optionalLink(const Ref<T>& target) {
    return target.get();
}

template <typename T>
T* optionalLink(T* found) {
    return found;
}


}  // namespace engine
