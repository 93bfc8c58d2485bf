/*
 * Adds its render queue after the base start has subscribed the counter and shown its total.
 */
#include "game/ui/GetPoint.h"

#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

void GetPoint::onStarted() {
    CreditCounter::onStarted();
    engine::need(*this, object().getComponent<engine::Renderer>(), "its Renderer").material().renderQueue = kRenderQueue;
}
