/*
 * Registers an off-mesh link with the navigation service while it is enabled and works out where
 * its two ends are. The end positions are read from the transforms on each call and not stored
 * here.
 */
#include "engine/nav/NavLink.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavLink::describe(ClassBuilder& b) {
    b.field("start", &NavLink::start);
    b.field("end", &NavLink::end);
    b.field("bidirectional", &NavLink::bidirectional);
    b.field("area", &NavLink::area);
    b.field("radius", &NavLink::radius);
}

void NavLink::onEnabled() {
    navigation().addLink(*this);
    registered_ = true;
}

void NavLink::onDisabled() {
    navigation().removeLink(*this);
    registered_ = false;
}

// The flag covers destruction without a preceding onDisabled; after onDisabled the service is not
// called a second time.
NavLink::~NavLink() {
    if (registered_) navigation().removeLink(*this);
}

void NavLink::endTransforms(Transform*& startTransform, Transform*& endTransform) const {
    // The two ends are chosen separately, so one may come from its field and the other from a
    // child.
    startTransform = start ? start.get() : transform().findChild("Start");
    endTransform = end ? end.get() : transform().findChild("End");
}

bool NavLink::endpoints(Vec3& startPosition, Vec3& endPosition) const {
    Transform* from = nullptr;
    Transform* to = nullptr;
    endTransforms(from, to);
    // Both outputs are left untouched when either end is missing, so use them only on true.
    if (!from || !to) return false;
    startPosition = from->position();
    endPosition = to->position();
    return true;
}

}  // namespace engine
