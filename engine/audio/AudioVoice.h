#pragma once

#include "engine/core/Ref.h"
#include "engine/data/AudioClip.h"

namespace engine {

class AudioSource;

// One clip sounding now, as a mixer would play it.
struct AudioVoice {
    Ref<AudioClip> clip;
    Ref<AudioSource> source;
    float cursor = 0.0f;  // seconds into the clip
    float volume = 1.0f;  // source volume x one-shot scale x master volume; 0 when muted
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool oneShot = false;
};

}  // namespace engine
