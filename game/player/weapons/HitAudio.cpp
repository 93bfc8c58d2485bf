#include "game/player/weapons/HitAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "game/player/InputT2.h"

void HitAudio::describe(engine::ClassBuilder& b) {
    b.field("hitBody", &HitAudio::hitBody);
    b.field("hitMeat", &HitAudio::hitMeat);
    b.field("hitMetal", &HitAudio::hitMetal);
    b.field("hitGlass", &HitAudio::hitGlass);
    b.field("hitFlesh", &HitAudio::hitFlesh);
    b.field("sniper", &HitAudio::sniper);
    b.field("hitNearByMetal", &HitAudio::hitNearByMetal);
    b.field("audioDead", &HitAudio::audioDead);
    b.field("source", &HitAudio::source);
    b.field("t2", &HitAudio::t2);
    b.field("player", &HitAudio::player);
    b.field("dis", &HitAudio::dis);
}

void HitAudio::onFrameStep() {
    if (!source || !player) return;
    AudioManager::panBeside(*source, transform(), *player, dis, localDis);
}

void HitAudio::playClip(const engine::Ref<engine::AudioClip>& clip) {
    if (!source || !clip) return;
    source->setClip(clip);
    source->setLoop(false);
    source->play();
}

void HitAudio::HitBody() { playClip(engine::AudioClip::pickUniformly(hitBody)); }
void HitAudio::HitMeat() { playClip(engine::AudioClip::pickUniformly(hitMeat)); }
void HitAudio::HitMetal() { playClip(engine::AudioClip::pickUniformly(hitMetal)); }
void HitAudio::HitGlass() { playClip(engine::AudioClip::pickUniformly(hitGlass)); }
void HitAudio::HitNearByMetal() { playClip(hitNearByMetal); }
void HitAudio::Dead() { playClip(audioDead); }

void HitAudio::HitFlesh() {
    if (t2 && t2->SelectWeapon == "SniperRifle") {
        const engine::Ref<engine::AudioClip> clip = engine::AudioClip::pickUniformly(sniper);
        if (source && clip) source->playOneShot(clip);
        return;
    }
    playClip(engine::AudioClip::pickUniformly(hitFlesh));
}
