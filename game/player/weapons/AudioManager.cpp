#include "game/player/weapons/AudioManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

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
    for (engine::Transform* t = &transform(); t && !input; t = t->parent()) {
        input = t->object().getComponent<InputT2>();
    }
}

void AudioManager::onFrameStep() {
    if (!source || !player) return;
    panBeside(*source, transform(), player->transform(), dis, localDis);
}

void AudioManager::panBeside(engine::AudioSource& source, const engine::Transform& object,
                             const engine::Transform& listener, float fullSideDistance, float& distance) {
    const engine::Vec3 p = object.position();
    const engine::Vec3 q = listener.position();
    const engine::Vec3 f = listener.forward();
    distance = engine::distance(p, q);
    const float side = f.z * (p.x - q.x) - f.x * (p.z - q.z);
    if (side > 0.0f) source.setPan(std::max(-distance / fullSideDistance, -1.0f));
    if (side < 0.0f) source.setPan(std::min(distance / fullSideDistance, 1.0f));
}

float AudioManager::lengthOf(const engine::Ref<engine::AudioClip>& clip) { return clip ? clip->length() : 0.0f; }

void AudioManager::playClip(const engine::Ref<engine::AudioClip>& clip, bool looping) {
    if (!source || !clip) return;
    source->setClip(clip);
    source->setLoop(looping);
    source->play();
}

void AudioManager::playOneShot(const engine::Ref<engine::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip);
}

void AudioManager::Shot() {
    engine::log().info("单发武器音效");
    playOneShot(engine::AudioClip::pickUniformly(audioShot));
}

void AudioManager::PlayAXE() {
    engine::log().info("换武器音效");
    if (engine::time().preciseSinceStart() < kSilentSwitchSeconds) return;
    playOneShot(engine::AudioClip::pickUniformly(AXE));
}

void AudioManager::ammoReloading() {
    engine::log().info("换弹音效");
    playOneShot(AmmoReload);
}

void AudioManager::noammoFire() {
    engine::log().info("没子弹开火音效");
    playClip(noammo, false);
}

void AudioManager::Stop() {
    if (source) source->stop();
}

void AudioManager::GatlingShot() {
    engine::log().info("加特林开火循环播放开火音效");
    playClip(gatlingShot, false);
}

void AudioManager::TaserShot() {
    engine::log().info("音效");
    playClip(taserShot, false);
}

void AudioManager::StabLoop() {
    engine::log().info("音效");
    playClip(stabLoop, false);
}

void AudioManager::StabLoopStop() {
    engine::log().info("音效");
    if (!source) return;
    source->setClip(stabLoop);
    source->setLoop(true);
    source->stop();
}

void AudioManager::Loop() {
    engine::log().info("音效");
    playClip(engine::AudioClip::pickUniformly(audioLoop), true);
}

void AudioManager::GetlinStart() {
    engine::log().info("音效");
    playClip(start, false);
}

void AudioManager::End(const WeaponAttack& weapon) {
    engine::log().info("结束音效");
    if (weapon.currentAmmo <= 0) return;
    playClip(engine::AudioClip::pickUniformly(audioEnd), false);
}

void AudioManager::End2() {
    if (!source) return;
    source->setClip({});
    source->setLoop(false);
}

void AudioManager::Canceled() {
    engine::log().info("加特林音效");
    playClip(audioCanceled, false);
}

void AudioManager::BulletWoop() {
    engine::log().info("BulletWoop");
    playClip(engine::AudioClip::pickUniformly(bulletWoops), false);
}
