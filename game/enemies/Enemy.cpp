#include "game/enemies/Enemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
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

void Enemy::onDestroyed() {
    if (isBoss) return;
    if (CheackEnemyNumber* budget = CheackEnemyNumber::Instance()) budget->RemoveEnemyDic(object());
}

void Enemy::DeathSound() {
    if (death.empty() || !au) return;
    au->playOneShot(engine::AudioClip::pickUniformly(death));
}
