/*
 * Unwraps the Detour mesh held by the navigation system's synced runtime and passes a missing
 * runtime on as null.
 */
#include "engine/nav/DetourAccess.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/nav/internal/NavMeshRuntime.h"

namespace engine {

const dtNavMesh* detourNavMesh() {
    const nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    return mesh ? &mesh->mesh() : nullptr;
}

}  // namespace engine
