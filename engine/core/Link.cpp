/*
 * Builds the failure for a missing link and keeps a set of the owner and link pairs already
 * reported. reportSkippedPart logs through that set, so a link met in every frame gives one line.
 */
#include "engine/core/Link.h"

#include <set>
#include <utility>

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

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

// The key is the owner's entity serial, not its class, so two components of one class each get a
// report. emplace returns false for a pair already held.
bool firstReportOf(const MissingLink& failure) {
    return reported().emplace(failure.owner().serial, failure.link()).second;
}

void reportSkippedPart(const MissingLink& failure, const Component& owner) {
    if (!firstReportOf(failure)) return;
    log().error(owner.className() + " on \"" + owner.object().name() + "\": " + failure.what() +
                "; what needs it is skipped");
}

}  // namespace engine
