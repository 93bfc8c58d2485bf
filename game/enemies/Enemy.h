#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/nav/Navigation.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Light;
class NavAgent;
class RotationConstraint;
}  // namespace engine

class BackGround;
class HPController;
class VigilAI;

// The per-creature component beside the AI and health. Every frame it switches the AI off while
// the player's chase point cannot be reached on foot or lies too far along the mesh, and on again
// once it can; it raises the boss music while a living boss is near and reachable, and removes the
// creature once the game is won. It answers the creature's animation events by name: leaps,
// grabs and bites, hammer blows, roars, trails, the hand hitbox and sounds. It also carries the
// marks the weapons and health read and write. Its work is in Enemy.cpp (checks and the frame) and
// EnemyEvents.cpp (the events and their routines).
class Enemy : public engine::Component {
public:
    static constexpr const char* kClassName = "Enemy";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kMostPathLength = 80.0f;  // metres along the mesh to the chase point
    static constexpr size_t kMostPathCorners = 20;

    // A big leap's strike is pending.
    static inline engine::ClassStatic<bool> BigJump{false};
    // Bites under way on the player: firing stays refused until the last one ends, however it ends.
    static inline engine::ClassStatic<int> bitesHoldingFire{0};

    engine::Ref<VigilAI> ai;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::NavAgent> nav;
    engine::Ref<engine::CapsuleCollider> Ccollider;  // off during leaps
    engine::Ref<engine::AudioSource> au;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<HPController> playerhp;
    engine::Ref<engine::SceneObject> player_camera;   // "jumpPos5": where leaps aim and grabs hold on
    engine::Ref<engine::SceneObject> player_camera2;  // where the big leap lands without a crate
    engine::Ref<engine::Transform> CamearPoint;       // origin and facing of the big leap's probe rays
    engine::Ref<BackGround> bgm;
    engine::Ref<engine::Transform> aiTarget;  // the chase point near the player
    bool isBoss = false;
    bool isDead = false;
    bool IsPathReachable = false;  // the last reachability check; never refreshed for a boss or the nurse
    bool isExceedMostDis = false;  // the path to the chase point is too long
    float TimeJume = 5.0f;         // seconds the grabbing "FemMutant_NoHair" holds on
    bool isHurt = false;           // held by the taser
    float hurtTime = 0.0f;         // seconds held by the taser
    bool IsConducted = false;      // the taser's chain passed through
    engine::Ref<engine::MeshRenderer> meshfilter;  // the body the taser's lightning runs over
    bool isAttack = false;                          // a strike is in its hit window
    bool jumpStart = false;
    bool bigJumpstart = false;
    bool jumpback = false;
    float time = 0.0f;  // seconds into the leap under way
    engine::Vec3 lastPos;
    engine::Vec3 lastplayerPos;  // where the big leap lands
    bool OnCatch = false;        // holding on to the player
    engine::Ref<engine::BoxCollider> HAND;
    engine::Ref<engine::SceneObject> weapon1;
    engine::Ref<engine::SceneObject> weapon2;
    std::vector<engine::Ref<engine::SceneObject>> vfx;  // the two ground-blow effects
    engine::Ref<engine::Light> light1;
    engine::Ref<engine::Light> light2;
    engine::Ref<engine::SceneObject> iceBall;
    std::vector<engine::Ref<engine::AudioClip>> idel;
    std::vector<engine::Ref<engine::AudioClip>> attack;
    std::vector<engine::Ref<engine::AudioClip>> death;
    std::vector<engine::Ref<engine::AudioClip>> hit;  // played by health
    engine::Ref<engine::AudioClip> hitg;
    engine::Ref<engine::AudioClip> blunt;
    engine::Ref<engine::AudioClip> steps;
    engine::Ref<engine::SceneObject> IdleSound;
    engine::Ref<engine::AudioSource> deathed;  // body fall and steps
    engine::Ref<engine::AudioSource> weapon;   // swings
    engine::Ref<engine::AudioSource> flyau;
    engine::Ref<engine::SceneObject> trail;
    engine::Ref<engine::SceneObject> trail1;
    std::vector<engine::Ref<engine::RotationConstraint>> r;  // head constraints the roar drives
    engine::Ref<engine::Animator> ani;
    bool isCheackBoxFalse = false;  // what the repeated big leap writes back into the crate probe's flag

    void onCreated() override;
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrameStep() override;
    void onDestroyed() override;

    engine::MeshRenderer* GetMeshFilter() const { return meshfilter.get(); }

    // Checks by delayed call.
    void CheackIsPathReachable();
    void CheackDistanceT();
    void ResetInChainAttacked() { IsConducted = false; }
    // Whether a path to the chase point with these corners is too long to chase along.
    static bool PathExceedsMostDistance(const std::vector<engine::Vec3>& corners);
    // The path length to the chase point now, logged; whether it is too long. Nothing calls it.
    bool cheackDistance();
    // True with a chance of 1 in i; never for i of 0 or less.
    bool Random(int i) const;

    // Animation events, delayed calls and scene bindings, by name.
    void startJump();
    void StopJump();
    void FemMutantStopJump();
    void stopJump2();
    void JumpBack(int i);
    void back();
    void BigstartAttack();
    void CheackBox();
    void BigJumpAtk();
    void startAttack() { isAttack = true; }
    void endAttack() { isAttack = false; }
    void bit();
    void onCatch();
    void notCatch();
    void HummerHitGrund();
    void HummerHitGrund1();
    void AcidBreath();
    void StratRoar(const std::string& Ani);
    void Roar();
    void Roarattack();
    void Austop();
    void FlyAUstop();
    // One clip of death, chosen uniformly, once on au; nothing when there is none.
    void DeathSound();
    void AttackSound();
    void BreathSound();
    void bluntAttackSound();
    void step();
    void dearthgound();
    void swinging();
    void TrailOn();
    void TrailOff();
    void HANDON();
    void HANDOFF();
    // The animation runs backwards at half speed, until reset puts it forwards again.
    void resetAttack();
    void reset();
    void AiOn();
    void GetKilled();

    // The landing point of a big leap where a crate stands: ahead of the probe, else behind it,
    // else (no room either way) where the creature stands.
    engine::Vec3 RetPoint() const;

    engine::Routine Bit();
    engine::Routine backRoutine();
    engine::Routine Light();
    engine::Routine Light1();
    engine::Routine Roar(engine::AnimationCurve curve);
    engine::Routine fall();

private:
    const engine::NavPath& pathToChasePoint();
    void gateAI();
    void developmentTimeKeys() const;
    void followBossMusic();
    void leapStep();
    void bodyMoving(bool on);
    engine::Transform& leapTarget() const;
    void placeOnGround(engine::SceneObject& effect, const engine::SceneObject& hammer);
    static void flash(engine::Light& light);

    engine::NavPath chasePath_;  // kept from check to check, so that a check makes no new list
};
