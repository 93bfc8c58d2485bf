/*
 * Feeds the engine's voices to an SDL device by queueing, without a callback. Once open() has
 * succeeded, each play() call checks how much sound is waiting, gathers the voices, mixes one
 * frame's worth into a reused buffer and queues it. Sample files are read once and kept in clips_.
 */
#include "frontend/AudioOutput.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace frontend {

AudioOutput::~AudioOutput() { close(); }

void AudioOutput::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    // Zero means no device, so closing twice, or closing before opening, does nothing.
    device_ = 0;
}

std::string AudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no sound: ") + SDL_GetError();
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    // The final 0 allows no changes to the format, so SDL converts where the hardware differs and
    // kRate stays true for the mixer.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!device_) return std::string("no sound: ") + SDL_GetError();
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

// Failed reads are stored too, so a bad file is tried and logged once. Map entries stay in place
// when others are added, so the pointers held by voices remain valid.
const WaveSamples* AudioOutput::clipSamples(const std::string& file) {
    auto found = clips_.find(file);
    if (found == clips_.end()) {
        found = clips_.emplace(file, WaveFile::readFile(file)).first;
        if (!found->second.error.empty()) engine::log().warning("front end: " + found->second.error);
    }
    return found->second.error.empty() ? &found->second : nullptr;
}

std::vector<MixVoice> AudioOutput::currentVoices() {
    std::vector<MixVoice> voices;
    for (const engine::AudioVoice& voice : engine::audio().voices()) {
        const engine::AudioClip* clip = voice.clip.get();
        if (!clip || clip->file().empty()) continue;
        const WaveSamples* samples = clipSamples(clip->file().string());
        if (!samples) continue;
        voices.push_back({samples, voice.cursor, voice.volume, voice.pitch, voice.pan, voice.loop});
    }
    return voices;
}

void AudioOutput::play(float frameSeconds) {
    if (!device_ || !(frameSeconds > 0.0f)) return;
    const Uint32 queuedBytes = SDL_GetQueuedAudioSize(device_);
    const float queuedSeconds = static_cast<float>(queuedBytes) / (sizeof(float) * 2 * kRate);
    // One second is 384000 bytes, so above 57600 queued bytes this frame's sound is skipped and
    // the delay cannot keep growing.
    if (queuedSeconds > kMostQueuedSeconds) return;
    // A frame of 1/60 second gives 800 stereo frames, or 1600 floats.
    const auto frames = static_cast<size_t>(std::lround(frameSeconds * kRate));
    mixer_.mix(currentVoices(), frames, buffer_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace frontend
