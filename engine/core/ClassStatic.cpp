/*
 * Passes each reset on to addResetHook, so the template header needn't include World.h.
 */
#include "engine/core/ClassStatic.h"

#include "engine/core/World.h"

namespace engine::detail {

void resetWithEngine(std::function<void()> reset) { addResetHook(std::move(reset)); }

}  // namespace engine::detail
