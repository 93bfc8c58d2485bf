/*
 * Registers an obstacle with the navigation service by reference while it is enabled, and exposes
 * its shape and carving fields by name. The service reads the fields from the component itself.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/FieldCodec.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavObstacle::describe(ClassBuilder& b) {
    b.field("shape", &NavObstacle::shape);
    b.field("center", &NavObstacle::center);
    b.field("size", &NavObstacle::size);
    b.field("radius", &NavObstacle::radius);
    b.field("height", &NavObstacle::height);
    b.field("carve", &NavObstacle::carve);
    b.field("moveThreshold", &NavObstacle::moveThreshold);
}

void NavObstacle::onEnabled() {
    navigation().addObstacle(*this);
    registered_ = true;
}

void NavObstacle::onDisabled() {
    navigation().removeObstacle(*this);
    registered_ = false;
}

// An obstacle destroyed while still registered has to leave the service first, or the reference
// given in onEnabled would outlive it.
NavObstacle::~NavObstacle() {
    if (registered_) navigation().removeObstacle(*this);
}

}  // namespace engine
