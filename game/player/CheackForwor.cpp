#include "game/player/CheackForwor.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"

void CheackForwor::describe(engine::ClassBuilder& b) { b.field("camer", &CheackForwor::camer); }

void CheackForwor::onStarted() {
    plPos = &transform();
    aiTarget = &engine::need(*this, engine::findObject("AITarget"), "AITarget").transform();
}

void CheackForwor::onFrameStep() {
    const float pitch = engine::need(*this, camer, "camer").localEulerAngles().x;
    if (transform().localEulerAngles().x != -pitch) transform().setLocalEulerAngles({-pitch, 0.0f, 0.0f});
}
