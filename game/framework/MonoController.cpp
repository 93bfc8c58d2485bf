#include "game/framework/MonoController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

// Kept from creation on, so a load asked for in the frame the pump is first used cannot take it.
void MonoController::onCreated() { engine::keepAcrossLoads(object()); }

void MonoController::onStarted() { engine::keepAcrossLoads(object()); }

void MonoController::onFrameStep() {
    if (!updateEvent.empty()) updateEvent.raise();
}
