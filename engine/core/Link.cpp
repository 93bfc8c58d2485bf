#include "engine/core/Link.h"

#include <set>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Reported = std::set<std::pair<uint64_t, std::string>, std::less<>>;

Reported& reported() {
    static Reported links;
    return links;
}

const bool kReportsReset = [] {
    addResetHook([] { reported().clear(); });
    return true;
}();

}  // namespace

MissingLink::MissingLink(const Component& owner, std::string_view link)
    : MissingReference(owner.className() + "." + std::string(link) + " is missing"),
      owner_(owner.entityId()),
      link_(link) {}

bool firstReportOf(const MissingLink& failure) { return reported().emplace(failure.owner().serial, failure.link()).second; }

}  // namespace engine
