#include "game/ui/MiniMapPos.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void MiniMapPos::describe(engine::ClassBuilder& b) { b.field("groundHeight", &MiniMapPos::groundHeight); }

// A stair's step counts at the height of its stairway ("..._0"); a stair collider with no parent
// counts at its own.
void MiniMapPos::onTriggerStay(engine::Collider& other) {
    const engine::SceneObject& ground = other.object();
    if (!ground.hasTag("Ground")) return;
    const engine::Transform* parent = ground.transform().parent();
    const bool stairStep = ground.name().find("Stairs") != std::string::npos && parent &&
                           parent->object().name().find("_0") != std::string::npos;
    groundHeight = (stairStep ? *parent : ground.transform()).position().y;
}
