#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class RichTextLabel;
class Text3D;
}  // namespace engine

class Dark;
class Enemy;
class InputT2;
class VigilAI;

// The one store of health, for the player rig (tagged "Player") and for every creature (tagged
// "Enemy"); the tag at start decides which job an instance does. A creature's health comes from
// its base and the difficulty; it dies over one second and then pays its kill reward once. The
// player starts at 5000; while at 0 the rig falls, the screen darkens and every creature is
// restored, until healing brings the health back to exactly 5000.
class HPController : public engine::Component {
public:
    static constexpr const char* kClassName = "HPController";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kPlayerMaxHp = 5000.0f;

    bool playerIsHit = false;  // never cleared
    engine::Ref<engine::AudioSource> stepAu;
    float bassHp = 0.0f;
    float hp = 0.0f;  // a creature's starting health after difficulty: what a restart restores
    float currentHp = 0.0f;
    bool isEnemy = false;
    engine::Ref<engine::Transform> fleshParticle;
    engine::Ref<engine::Text3D> hpText;
    engine::Ref<engine::RichTextLabel> plHpText;
    bool isDead = false;  // the kill reward has been paid
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> weapons;
    engine::Ref<VigilAI> vigilAI;
    engine::Ref<Enemy> enemy;
    int poolIndex = 0;
    std::vector<engine::Ref<engine::SceneObject>> playerBlood;
    int point = 0;  // the kill reward
    engine::Ref<Dark> dark;
    bool isActiveLazer = false;  // died and not yet revived
    float deadtime = 0.0f;       // seconds a creature has spent at 0; never reset
    engine::Ref<InputT2> inp;
    float deathTime = 0.0f;  // seconds since the player died: the fade's alpha
    bool isHarmEd = false;
    bool canBeHit = true;
    engine::Ref<engine::AudioSource> hited;
    std::vector<engine::Ref<engine::AudioClip>> hiteds;
    int i = 0;           // the rotation check's count of ticks found flipped over
    float after = 1.0f;  // the rotation check's last cosine of the angle from the up axis to world up

    void onStarted() override;
    void onFrameStep() override;
    void onPause(bool paused) override;
    void onDestroyed() override;

    // Damage from the player's weapons to a creature; nothing for the player or a paid-for corpse.
    void Harm(float damage);
    // Damage from a creature's attack to the player; the clip is not played.
    void Harm(float damage, const engine::Ref<engine::AudioClip>& hit);

    // A weapon's damage where it struck: doubled on a collider named "head" or "Head".
    static float DamageAt(const engine::Collider& hit, float damage);
    // The object is there and has health left.
    static bool Living(const engine::SceneObject* object);

    // Routines started by the blasts (and, for weaponsDrop, by nothing yet).
    engine::Routine DepartBody();
    engine::Routine CheckHarm();
    engine::Routine weaponsDrop();

    // Called by name: animation events, the restart event, a delayed call.
    void hitOn();
    void hitOff();
    void Hprestart();
    void activeStepAu();
    void Updatehp();

private:
    void startAsEnemy();
    void startAsPlayer();
    void showHealth();
    void showPlayerHealth();
    bool refusesHealth(float value, const char* what) const;
    void react();
    // The hit overlay at poolIndex.
    engine::SceneObject& overlay() const;

    void parkWhenFar();
    // False while the creature is still dying: the rest of its frame is skipped.
    bool dieOverOneSecond();
    void payKill();
    void playKillSound();
    void followHealthLabelSetting();
    void playerDeathStep();
    void fallOver();
    void reviveWhenWhole();
    void setFade(float alpha);

    engine::Routine Des();
    engine::Routine fix();
    void checkRotation();
};
