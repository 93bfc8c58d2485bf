/*
 * Exposes the bake settings by name and marks the navigation geometry changed when the component
 * is switched on or off. Assigning a field on an enabled component triggers nothing here, so
 * whoever does it must call markGeometryChanged.
 */
#include "engine/nav/NavSettings.h"

#include "engine/core/FieldCodec.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavSettings::describe(ClassBuilder& b) {
    b.field("agentRadius", &NavSettings::agentRadius);
    b.field("agentHeight", &NavSettings::agentHeight);
    b.field("maxClimb", &NavSettings::maxClimb);
    b.field("maxSlope", &NavSettings::maxSlope);
    b.field("cellSize", &NavSettings::cellSize);
    b.field("cellHeight", &NavSettings::cellHeight);
    b.field("tileSize", &NavSettings::tileSize);
    b.field("areaCosts", &NavSettings::areaCosts);
}

void NavSettings::onEnabled() { navigation().markGeometryChanged(); }

void NavSettings::onDisabled() { navigation().markGeometryChanged(); }

}  // namespace engine
