/*
 * Plays impact sounds through one audio source that is panned again every frame. Most surface
 * methods draw a random clip from their list, while Dead and HitNearByMetal use a fixed one; both
 * kinds end in playClip. HitFlesh looks at the weapon in hand first and has a separate path for
 * the sniper rifle.
 */
#include "game/player/weapons/HitAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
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
    AudioManager::panBeside(engine::need(*this, source, "source"), transform(), engine::need(*this, player, "player"),
                            dis, localDis);
}

void HitAudio::playClip(const engine::Ref<engine::AudioClip>& clip, const char* field) {
    // The source is shared, so a new hit takes the place of the clip set before; looping is
    // switched off so that a hit sounds once.
    engine::AudioSource& played = engine::need(*this, source, "source");
    played.setClip(engine::need(*this, clip, field));
    played.setLoop(false);
    played.play();
}

// A pick from an empty list plays nothing, as every weapon sound list does.
void HitAudio::playPick(const Clips& clips, const char* field) {
    if (!clips.empty()) playClip(engine::AudioClip::pickUniformly(clips), field);
}

void HitAudio::HitBody() { playPick(hitBody, "hitBody"); }
void HitAudio::HitMeat() { playPick(hitMeat, "hitMeat"); }
void HitAudio::HitMetal() { playPick(hitMetal, "hitMetal"); }
void HitAudio::HitGlass() { playPick(hitGlass, "hitGlass"); }
// A single clip has no empty-list escape: unlike the lists, it must be set before the call.
void HitAudio::HitNearByMetal() { playClip(hitNearByMetal, "hitNearByMetal"); }
void HitAudio::Dead() { playClip(audioDead, "audioDead"); }

// The sniper rifle's own flesh hits, by the weapon in hand.
void HitAudio::HitFlesh() {
    const InputT2& controller = engine::need(*this, t2, "t2");
    // The name must match exactly. For the rifle an empty sniper list stays silent and does not
    // fall back to hitFlesh.
    if (engine::need(controller, controller.weaponInHand, "weaponInHand").object().name() != "SniperRifle") {
        playPick(hitFlesh, "hitFlesh");
    } else if (!sniper.empty()) {
        const engine::Ref<engine::AudioClip> clip = engine::AudioClip::pickUniformly(sniper);
        // The clip is passed directly, so this path does not call setClip or setLoop on the
        // source.
        engine::need(*this, source, "source").playOneShot(engine::need(*this, clip, "sniper"));
    }
}
