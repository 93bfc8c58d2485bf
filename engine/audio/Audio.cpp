/*
 * Fetches the AudioSystem service from the current runtime at each call.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Runtime.h"

namespace engine {

AudioSystem& audio() { return runtime().service<AudioSystem>(); }

}  // namespace engine
