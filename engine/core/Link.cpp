#include "engine/core/Link.h"

#include <set>
#include <utility>

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"

namespace engine {

namespace {

using Reported = std::set<std::pair<uint64_t, std::string>, std::less<>>;

Reported& reported() {
    static ClassStatic<Reported> links;
    return links.value();
}

}  // namespace

MissingLink::MissingLink(const Component& owner, std::string_view link)
    : MissingReference(owner.className() + "." + std::string(link) + " is missing"),
      owner_(owner.entityId()),
      link_(link) {}

bool firstReportOf(const MissingLink& failure) {
    return reported().emplace(failure.owner().serial, failure.link()).second;
}

}  // namespace engine
