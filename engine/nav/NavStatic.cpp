/*
 * Marks the navigation geometry changed when the component is switched on or off; editing its
 * fields meanwhile does not mark it.
 */
#include "engine/nav/NavStatic.h"

#include "engine/core/FieldCodec.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavStatic::describe(ClassBuilder& b) {
    b.field("area", &NavStatic::area);
    b.field("includeChildren", &NavStatic::includeChildren);
}

void NavStatic::onEnabled() { navigation().markGeometryChanged(); }

void NavStatic::onDisabled() { navigation().markGeometryChanged(); }

}  // namespace engine
