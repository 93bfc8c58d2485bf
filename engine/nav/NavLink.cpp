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

NavLink::~NavLink() {
    if (registered_) navigation().removeLink(*this);
}

bool NavLink::endpoints(Vec3& startPosition, Vec3& endPosition) const {
    const Transform* from = start ? start.get() : transform().findChild("Start");
    const Transform* to = end ? end.get() : transform().findChild("End");
    if (!from || !to) return false;
    startPosition = from->position();
    endPosition = to->position();
    return true;
}

}  // namespace engine
