#pragma once

// The navigation components in one include: agents, links, obstacles, the static-geometry marker
// and the bake settings. The queries are in Navigation.h.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/NavigationSystem.h"
