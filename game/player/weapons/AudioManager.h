#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AudioClip.h"

namespace engine {
class AudioSource;
}

class InputT2;
class WeaponAttack;

// The sound player of one weapon model: shots, switch-in, reload, empty trigger, spin-up, loops and
// end sounds, all on one source panned to the side of the player the weapon lies on. The weapon's
// kind is read from its object's tag.
class AudioManager : public engine::Component {
public:
    static constexpr const char* kClassName = "AudioManager";
    static void describe(engine::ClassBuilder& b);

    using Clips = std::vector<engine::Ref<engine::AudioClip>>;

    engine::Ref<engine::AudioClip> taserShot;
    Clips AXE;
    Clips audioShot;
    Clips audioLoop;
    Clips audioEnd;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioClip> audioCanceled;
    engine::Ref<engine::AudioClip> gatlingShot;
    engine::Ref<engine::AudioClip> stabLoop;
    Clips bulletWoops;
    engine::Ref<engine::AudioClip> AmmoReload;
    engine::Ref<engine::AudioClip> noammo;
    engine::Ref<engine::AudioClip> start;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<InputT2> input;
    float dis = 3.0f;
    float localDis = 0.0f;

    void onStarted() override;
    void onFrameStep() override;

    void Shot();
    void PlayAXE();
    void ammoReloading();
    void noammoFire();
    void Stop();
    void GatlingShot();
    void TaserShot();
    void StabLoop();
    void StabLoopStop();
    void Loop();
    void GetlinStart();
    void End(const WeaponAttack& weapon);
    void End2();
    void Canceled();
    void BulletWoop();

    // Pans a source by where an object lies beside the listener; exactly ahead or behind keeps the pan.
    static void panBeside(engine::AudioSource& source, const engine::Transform& object,
                          const engine::Transform& listener, float fullSideDistance, float& distance);

private:
    // The clip comes from the field named, or was chosen from it.
    void playClip(const engine::Ref<engine::AudioClip>& clip, const char* field, bool looping);
    void playOneShot(const engine::Ref<engine::AudioClip>& clip, const char* field);
    void playPick(const Clips& clips, const char* field, bool looping);
    void playOneShotPick(const Clips& clips, const char* field);
};
