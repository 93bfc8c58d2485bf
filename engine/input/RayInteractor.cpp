/*
 * Registers the ray's one setting under the name maxDistance.
 */
#include "engine/input/RayInteractor.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void RayInteractor::describe(ClassBuilder& b) { b.field("maxDistance", &RayInteractor::maxDistance); }

}  // namespace engine
