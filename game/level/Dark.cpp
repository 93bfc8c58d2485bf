#include "game/level/Dark.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

void Dark::describe(engine::ClassBuilder& b) { b.field("M", &Dark::M); }

void Dark::onStarted() {
    if (engine::MeshRenderer* plane = object().getComponent<engine::MeshRenderer>()) M = plane;
}
