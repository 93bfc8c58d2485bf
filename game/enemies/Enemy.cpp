#include "game/enemies/Enemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/ai/VigilAI.h"

void Enemy::describe(engine::ClassBuilder& b) {
    b.field("au", &Enemy::au);
    b.field("isBoss", &Enemy::isBoss);
    b.field("isDead", &Enemy::isDead);
    b.field("isHurt", &Enemy::isHurt);
    b.field("hurtTime", &Enemy::hurtTime);
    b.field("IsConducted", &Enemy::IsConducted);
    b.field("meshfilter", &Enemy::meshfilter);
    b.field("death", &Enemy::death);
    b.field("hit", &Enemy::hit);
    b.method("DeathSound", &Enemy::DeathSound);
}

void Enemy::onCreated() { ai = getComponent<VigilAI>(); }

void Enemy::onStarted() {
    if (engine::AudioSource* own = getComponent<engine::AudioSource>()) au = own;
}

// A budget already gone with an unloading scene has nothing left to forget.
void Enemy::onDestroyed() {
    if (isBoss) return;
    if (CheackEnemyNumber* budget = engine::optionalLink(CheackEnemyNumber::instance)) budget->RemoveEnemyDic(object());
}

// An empty death list is one of the optional parts: it plays nothing.
void Enemy::DeathSound() {
    if (death.empty()) return;
    engine::need(*this, au, "au").playOneShot(engine::AudioClip::pickUniformly(death));
}
