/*
 * Publishes two transforms through static links when it starts, then each frame turns its own
 * transform against the camera's pitch.
 */
#include "game/player/CheackForwor.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void CheackForwor::describe(engine::ClassBuilder& b) { b.field("camer", &CheackForwor::camer); }

// A scene without "AITarget" publishes no chase point; the creatures then skip their path checks.
void CheackForwor::onStarted() {
    plPos = &transform();
    engine::SceneObject* chasePoint = engine::optionalLink(engine::findObject("AITarget"));
    aiTarget = chasePoint ? &chasePoint->transform() : nullptr;
}

void CheackForwor::onFrameStep() {
    const float pitch = engine::need(*this, camer, "camer").localEulerAngles().x;
    // The opposite angle cancels the parent camera's pitch: 20 degrees there becomes -20 here. The
    // comparison below avoids writing an unchanged rotation.
    const engine::Vec3 level{-pitch, 0.0f, 0.0f};
    if (engine::Quat::fromEuler(level) != transform().localRotation()) transform().setLocalEulerAngles(level);
}
