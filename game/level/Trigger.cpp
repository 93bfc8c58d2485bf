#include "game/level/Trigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"

void Trigger::ReleaseBoss() {
    engine::need(*this, object().getComponent<engine::AudioSource>(), "the handle's AudioSource").play();
}
