#include "game/level/Trigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "game/level/CylinderGlassDown.h"

void Trigger::describe(engine::ClassBuilder& b) {
    b.field("biologicalBunker", &Trigger::biologicalBunker);
    b.method("ReleaseBoss", &Trigger::ReleaseBoss);
}

void Trigger::ReleaseBoss() {
    // The glass removes itself once the creature is out: a later tap only sounds the handle.
    if (CylinderGlassDown* glass = engine::optionalLink(biologicalBunker)) glass->glassTrigger();
    engine::need(*this, object().getComponent<engine::AudioSource>(), "the handle's AudioSource").play();
}
