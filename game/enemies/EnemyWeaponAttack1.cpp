/*
 * Turns a trigger contact with the player into damage, a hit sound and a short rest.
 * onTriggerEnter decides whether the contact counts and calls the player's Harm; afterBlow plays
 * the clip and starts reloadAttack, whose damageCD flag turns further contacts away until the rest
 * is over.
 */
#include "game/enemies/EnemyWeaponAttack1.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AudioClip.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"

namespace {

constexpr const char* kAlwaysHurts = "Sphere";
constexpr const char* kPlayerRoot = "BornPoint";
constexpr float kRestSeconds = 0.3f;

}  // namespace

void EnemyWeaponAttack1::describe(engine::ClassBuilder& b) {
    b.field("damage", &EnemyWeaponAttack1::damage);
    b.field("hits", &EnemyWeaponAttack1::hits);
    b.routine("reloadAttack", &EnemyWeaponAttack1::reloadAttack);
}

void EnemyWeaponAttack1::onStarted() {
    au = getComponent<engine::AudioSource>();
    enemy = object().getComponentInParents<Enemy>();
    // A damage of 0 counts as not set, so a harmless hitbox cannot be made by entering 0.
    if (damage == 0) damage = kDefaultDamage;
}

void EnemyWeaponAttack1::onTriggerEnter(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    if (object().name() == kAlwaysHurts) {
        // This branch never asks for isAttack, and it requires health on the touched collider,
        // where the branch below accepts its absence.
        if (damageCD) return;
        const engine::Ref<engine::AudioClip> clip = engine::AudioClip::pickUniformly(hits);
        engine::need(*this, other.object().getComponent<HPController>(), "the player's HPController").Harm(damage, clip);
        afterBlow(clip);
        return;
    }
    if (other.transform().root().object().name() != kPlayerRoot) return;
    if (!engine::need(*this, enemy, "enemy").isAttack || damageCD) return;
    const engine::Ref<engine::AudioClip> clip = engine::AudioClip::pickUniformly(hits);
    // Without a clip, or on a collider without health, the blow still sounds and rests.
    HPController* health = engine::optionalLink(other.object().getComponent<HPController>());
    if (clip && health) health->Harm(damage, clip);
    afterBlow(clip);
}

void EnemyWeaponAttack1::afterBlow(const engine::Ref<engine::AudioClip>& clip) {
    // The player's Harm ignores the clip it is given, so this is where the blow is heard.
    if (clip) engine::need(*this, au, "au").playOneShot(clip);
    startRoutine(reloadAttack());
}

engine::Routine EnemyWeaponAttack1::reloadAttack() {
    damageCD = true;
    engine::Wait rest = engine::waitSeconds(kRestSeconds);
    co_await rest;
    damageCD = false;
}
