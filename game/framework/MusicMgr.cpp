/*
 * Loads a clip by path, plays it on an audio source of its own, and destroys sources that have
 * stopped. PlaySound only starts the load: the source is made and joins soundList when the load
 * calls back. Update, hooked to the per-frame pump by the constructor, takes it out again.
 */
#include "game/framework/MusicMgr.h"

#include <memory>

#include "engine/core/ClassStatic.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/ResMgr.h"

MusicMgr& MusicMgr::instance() {
    static engine::ClassStatic<std::unique_ptr<MusicMgr>> music;
    if (!music.value()) music = std::unique_ptr<MusicMgr>(new MusicMgr());
    return *music.value();
}

MusicMgr::MusicMgr() { MonoMgr::instance().AddUpdateListener(*this, &MusicMgr::Update); }

engine::SceneObject& MusicMgr::soundObject() {
    if (!soundObj) soundObj = engine::createObject("Sound");
    return *soundObj;
}

void MusicMgr::PlaySound(const std::string& path, bool isLoop, std::function<void(engine::AudioSource*)> callback) {
    soundObject();
    ResMgr::instance().LoadAsync<engine::AudioClip>(path, [this, isLoop, callback](engine::AudioClip* clip) {
        // The shared object is asked for again here, because the scene that held it may have gone
        // during the load.
        engine::AudioSource& source = soundObject().addComponent<engine::AudioSource>();
        source.setClip(clip ? engine::Ref<engine::AudioClip>(clip) : engine::Ref<engine::AudioClip>());
        source.setLoop(isLoop);
        // Without a clip the silent source is still listed and passed to the callback; Update then
        // clears it away as not playing.
        if (clip) source.play();
        soundList.emplace_back(source);
        if (callback) callback(&source);
    });
}

// Sources dropped here are no longer destroyed by Update.
void MusicMgr::ClearAudioList() { soundList.clear(); }

void MusicMgr::Update() {
    // A source that is gone counts as finished: it is dropped, never touched.
    for (auto it = soundList.begin(); it != soundList.end();) {
        engine::AudioSource* source = it->get();
        if (source && source->isPlaying()) {
            ++it;
            continue;
        }
        if (source) engine::destroy(*source);
        it = soundList.erase(it);
    }
}
