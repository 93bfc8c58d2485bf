#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// One-shot and looping sounds by resource path, each on its own audio source of the shared
// object "Sound". The object belongs to the scene that was active when it was made.
class MusicMgr {
public:
    static MusicMgr& instance();

    engine::Ref<engine::SceneObject> soundObj;
    std::vector<engine::Ref<engine::AudioSource>> soundList;

    void PlaySound(const std::string& path, bool isLoop, std::function<void(engine::AudioSource*)> callback = {});
    // Forgets every source without touching it; every restart and reset calls it before reloading.
    void ClearAudioList();

    void Update();

private:
    MusicMgr();
    engine::SceneObject& soundObject();
};
