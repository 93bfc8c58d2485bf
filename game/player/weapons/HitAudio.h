#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/weapons/AudioManager.h"

// The hit sounds of one impact or blood effect, by surface, panned to the player's side.
class HitAudio : public engine::Component {
public:
    static constexpr const char* kClassName = "HitAudio";
    static void describe(engine::ClassBuilder& b);

    using Clips = AudioManager::Clips;

    Clips hitBody;
    Clips hitMeat;
    Clips hitMetal;
    Clips hitGlass;
    Clips hitFlesh;
    Clips sniper;  // the sniper rifle's flesh hits
    engine::Ref<engine::AudioClip> hitNearByMetal;
    engine::Ref<engine::AudioClip> audioDead;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<InputT2> t2;
    engine::Ref<engine::Transform> player;
    float dis = 3.0f;
    float localDis = 0.0f;

    void onFrameStep() override;

    void HitBody();
    void HitMeat();
    void HitMetal();
    void HitGlass();
    void HitFlesh();
    void HitNearByMetal();
    void Dead();

private:
    // The clip comes from the field named, or was chosen from it.
    void playClip(const engine::Ref<engine::AudioClip>& clip, const char* field);
    void playPick(const Clips& clips, const char* field);
};
