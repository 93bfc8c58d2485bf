/*
 * Logs a missing link when its name first enters this object's set; later reports of that name
 * return silently.
 */
#include "game/framework/LinkCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void LinkCheck::report(const engine::Component& owner, const char* name) {
    if (!reported_.insert(name).second) return;
    engine::log().warning(owner.className() + " on \"" + owner.object().name() + "\": no " + name + " is linked");
}
