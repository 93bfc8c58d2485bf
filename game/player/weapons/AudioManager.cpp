/*
 * Plays a weapon's sounds through one linked source and pans that source every frame by where the
 * weapon lies relative to the player. Single clips and random picks from lists end in either
 * playClip, which takes over the source's clip and loop flag, or playOneShot, which sets neither.
 * Because the source is shared, a sound started with playClip displaces the one set before it.
 */
#include "game/player/weapons/AudioManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

// Switch sounds asked for earlier than this are dropped, so equipping a weapon during startup
// makes no noise.
constexpr double kSilentSwitchSeconds = 3.0;

}  // namespace

void AudioManager::describe(engine::ClassBuilder& b) {
    b.field("taserShot", &AudioManager::taserShot);
    b.field("AXE", &AudioManager::AXE);
    b.field("audioShot", &AudioManager::audioShot);
    b.field("audioLoop", &AudioManager::audioLoop);
    b.field("audioEnd", &AudioManager::audioEnd);
    b.field("source", &AudioManager::source);
    b.field("audioCanceled", &AudioManager::audioCanceled);
    b.field("gatlingShot", &AudioManager::gatlingShot);
    b.field("stabLoop", &AudioManager::stabLoop);
    b.field("bulletWoops", &AudioManager::bulletWoops);
    b.field("AmmoReload", &AudioManager::AmmoReload);
    b.field("noammo", &AudioManager::noammo);
    b.field("start", &AudioManager::start);
    b.field("dis", &AudioManager::dis);
}

void AudioManager::onStarted() {
    player = engine::findObjectWithTag("Player");
    // Climbs from this object towards the root and stops at the nearest InputT2, its own included;
    // input stays unset when there is none.
    for (engine::Transform* t = &transform(); t && !input; t = t->parent()) {
        input = t->object().getComponent<InputT2>();
    }
}

// Panned only while it has a source.
void AudioManager::onFrameStep() {
    engine::AudioSource* played = engine::optionalLink(source);
    if (!played) return;
    // The player link is demanded only once a source exists, so a weapon without a source needs no
    // player. localDis receives the measured distance.
    panBeside(*played, transform(), engine::need(*this, player, "player").transform(), dis, localDis);
}

// Takes the side from the sign of a cross product on the ground plane and the strength from the
// distance. fullSideDistance must be above zero; distance is written even when the pan is kept.
void AudioManager::panBeside(engine::AudioSource& source, const engine::Transform& object,
                             const engine::Transform& listener, float fullSideDistance, float& distance) {
    const engine::Vec3 p = object.position();
    const engine::Vec3 q = listener.position();
    const engine::Vec3 f = listener.forward();
    distance = engine::distance(p, q);
    // With the listener facing (0, 0, 1) and the object 1.5 along +x, side is 1.5; a
    // fullSideDistance of 3 then gives a pan of -0.5. From 3 units on, the pan stays at -1.
    const float side = f.z * (p.x - q.x) - f.x * (p.z - q.z);
    if (side > 0.0f) source.setPan(std::max(-distance / fullSideDistance, -1.0f));
    if (side < 0.0f) source.setPan(std::min(distance / fullSideDistance, 1.0f));
}

void AudioManager::playClip(const engine::Ref<engine::AudioClip>& clip, const char* field, bool looping) {
    engine::AudioSource& played = engine::need(*this, source, "source");
    played.setClip(engine::need(*this, clip, field));
    // Set on every call, because the previous sound may have left the shared source looping.
    played.setLoop(looping);
    played.play();
}

void AudioManager::playOneShot(const engine::Ref<engine::AudioClip>& clip, const char* field) {
    // Clip and loop flag are not set here, so rapid shots do not replace what playClip put on the
    // source.
    engine::need(*this, source, "source").playOneShot(engine::need(*this, clip, field));
}

// A pick from an empty list plays nothing, as every weapon sound list does.
void AudioManager::playPick(const Clips& clips, const char* field, bool looping) {
    // An unset entry in the list is reported under the list's field name, since the pick itself
    // has no name.
    if (!clips.empty()) playClip(engine::AudioClip::pickUniformly(clips), field, looping);
}

void AudioManager::playOneShotPick(const Clips& clips, const char* field) {
    if (!clips.empty()) playOneShot(engine::AudioClip::pickUniformly(clips), field);
}

void AudioManager::Shot() {
    engine::log().info("单发武器音效");
    playOneShotPick(audioShot, "audioShot");
}

void AudioManager::PlayAXE() {
    engine::log().info("换武器音效");
    // At 2.9 seconds this returns silently; from 3.0 on, a sound is picked.
    if (engine::time().preciseSinceStart() < kSilentSwitchSeconds) return;
    playOneShotPick(AXE, "AXE");
}

void AudioManager::ammoReloading() {
    engine::log().info("换弹音效");
    // A weapon may leave this clip unset, unlike noammo, which playClip demands.
    if (engine::optionalLink(AmmoReload)) playOneShot(AmmoReload, "AmmoReload");  // when it is set
}

void AudioManager::noammoFire() {
    engine::log().info("没子弹开火音效");
    playClip(noammo, "noammo", false);
}

// Leaves the clip and loop flag on the source; End2 is the call that clears them.
void AudioManager::Stop() { engine::need(*this, source, "source").stop(); }

void AudioManager::GatlingShot() {
    engine::log().info("加特林开火循环播放开火音效");
    playClip(gatlingShot, "gatlingShot", false);
}

void AudioManager::TaserShot() {
    engine::log().info("音效");
    playClip(taserShot, "taserShot", false);
}

void AudioManager::StabLoop() {
    engine::log().info("音效");
    playClip(stabLoop, "stabLoop", false);
}

void AudioManager::StabLoopStop() {
    engine::log().info("音效");
    engine::AudioSource& played = engine::need(*this, source, "source");
    // Leaves stabLoop on the source with looping on. The next playClip sets both again, so this
    // does not carry over into it.
    played.setClip(stabLoop);
    played.setLoop(true);
    played.stop();
}

void AudioManager::Loop() {
    engine::log().info("音效");
    // The looping sound keeps going until Stop is called or another playClip takes the source.
    playPick(audioLoop, "audioLoop", true);
}

void AudioManager::GetlinStart() {
    engine::log().info("音效");
    playClip(start, "start", false);
}

void AudioManager::End(const WeaponAttack& weapon) {
    engine::log().info("结束音效");
    // With no rounds left, the method returns before touching the source, so whatever was set on
    // it stays. Otherwise the end sound replaces the loop and switches looping off.
    if (weapon.currentAmmo <= 0) return;
    playPick(audioEnd, "audioEnd", false);
}

void AudioManager::End2() {
    engine::AudioSource& played = engine::need(*this, source, "source");
    // An empty link detaches the clip, so nothing is left on the source for a later play.
    played.setClip({});
    played.setLoop(false);
}

void AudioManager::Canceled() {
    engine::log().info("加特林音效");
    playClip(audioCanceled, "audioCanceled", false);
}

void AudioManager::BulletWoop() {
    engine::log().info("BulletWoop");
    playPick(bulletWoops, "bulletWoops", false);
}
