#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class Enemy;

// A creature's hitbox, a trigger collider on a child of the creature that carries no body of its
// own. One named "Sphere" hurts the player it touches whenever; any other only while its
// creature's strike is in its hit window, and only the player of the rig rooted at "BornPoint".
// After a blow it rests 0.3 s.
class EnemyWeaponAttack1 : public engine::Component {
public:
    static constexpr const char* kClassName = "EnemyWeaponAttack1";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kDefaultDamage = 300;

    int damage = 0;  // 0: the default
    std::vector<engine::Ref<engine::AudioClip>> hits;
    engine::Ref<Enemy> enemy;
    bool damageCD = false;  // resting after a blow
    engine::Ref<engine::AudioSource> au;

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Routine reloadAttack();

private:
    void afterBlow(const engine::Ref<engine::AudioClip>& clip);
};
