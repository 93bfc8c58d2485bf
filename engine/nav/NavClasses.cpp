/*
 * Calls classOf once for each of the five navigation component types, so a new component type
 * needs its own call here.
 */
#include "engine/nav/NavClasses.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavStatic.h"

namespace engine {

void registerNavClasses() {
    classOf<NavAgent>();
    classOf<NavLink>();
    classOf<NavObstacle>();
    classOf<NavSettings>();
    classOf<NavStatic>();
}

}  // namespace engine
