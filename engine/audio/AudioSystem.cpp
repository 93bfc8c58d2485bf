/*
 * Keeps the list of sources, moves them on once per frame and gathers their voices for mixing.
 * Sources register through track() and report their calls through note(). The list holds
 * references that can become empty, so animate() prunes it while the const queries merely skip
 * such entries.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSystem::animate() {
    // Pruning comes first because the loop below dereferences each entry unchecked. erase_if keeps
    // the remaining sources in creation order.
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    const float elapsed = time().unscaledFrameTime();
    for (const Ref<AudioSource>& source : sources_) {
        if (source->activeAndEnabled()) source->advance(elapsed);
    }
}

void AudioSystem::setMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        log().warning("master volume refused: not a finite number");
        // The previous master volume stays in force.
        return;
    }
    masterVolume_ = mathf::clamp01(volume);
}

std::vector<AudioSource*> AudioSystem::sources() const {
    std::vector<AudioSource*> live;
    for (const Ref<AudioSource>& source : sources_) {
        AudioSource* s = source.get();
        if (s && s->activeAndEnabled()) live.push_back(s);
    }
    return live;
}

std::vector<AudioVoice> AudioSystem::voices() const {
    std::vector<AudioVoice> sounding;
    for (AudioSource* source : sources()) source->appendVoices(sounding, masterVolume_);
    return sounding;
}

void AudioSystem::track(AudioSource& source) { sources_.emplace_back(source); }

void AudioSystem::note(AudioRecordEntry entry) {
    // Dropping before adding keeps the record at kRecordLimit entries or fewer.
    if (record_.size() >= kRecordLimit) record_.pop_front();
    record_.push_back(std::move(entry));
}

}  // namespace engine
