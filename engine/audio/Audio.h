#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// The audio service of the running engine.
AudioSystem& audio();

}  // namespace engine
