#pragma once

// Engine side only, for measuring against Detour itself: no game code includes this.

class dtNavMesh;

namespace engine {

// The polygon mesh behind the navigation service, brought up to date with the scene; null when
// there is none.
const dtNavMesh* detourNavMesh();

}  // namespace engine
