#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AudioClip.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/ui/MethodListener.h"
#include "game/enemies/ai/StateBehaviour.h"

namespace VigilAISpace {

class AlertStateBehaviour;
class VigilAIEnemyManager;

// The melee behaviour of the attack and returning-to-alert states. While a target is held it
// chases the target's point, stands off at a distance facing it, strafes about it and backs off
// when it comes too close; when its turn comes (the scheduler on the target, or its own interval
// timer, raises the AI's isAttacking) it closes to its attack distance and plays one entry of its
// attack list. It calls nearby agents to join, leaves off-mesh links it may not use, and when the
// target is lost goes to where it was last seen, searches about and returns to the alert state.
// Its work is spread over AttackStateBehaviour*.cpp: engaging and attacking here, movement
// (strafing, backing off, links) and the lost target (search, return, drawing and sounds).
class AttackStateBehaviour : public StateBehaviour {
public:
    static constexpr const char* kClassName = "AttackStateBehaviour";
    static void describe(engine::ClassBuilder& b);

    // One entry of the attack list.
    struct Attacks {
        std::string attackAnim{};     // may be empty
        float attackDuration = 0.0f;  // seconds; isAttacking is cleared when they have passed
        float animT = 0.0f;           // seconds of cross-fade
        bool useAudio = false;
        int audioIndex = 0;  // which clip of the attack sounds

        static void describeRecord(engine::RecordFields<Attacks>& f);
    };
    enum class StrafeDirection { Left, Right, LeftAndRight };

    static constexpr const char* kLeapState = "BigJump";
    static constexpr const char* kDistanceAttacker = "Big Mutant";

    // ---- settings
    float moveSpeed = 5.0f;  // chase speed; a leap controller may write it every frame
    float turnSpeed = 5.0f;
    std::string idleAnim;
    std::string moveAnim;
    float idleMoveT = 0.25f;  // seconds of cross-fade of the idle, chase and wait animations
    bool equipWeapon = false;
    std::string equipAnim;
    std::string unEquipAnim;
    float equipDuration = 0.8f;  // seconds
    float equipAnimT = 0.25f;
    float unEquipDuration = 0.8f;
    std::vector<engine::MethodListener> onEquipEvent;
    std::vector<engine::MethodListener> onUnEquipEvent;
    bool ranged = false;  // keeps attacking an unreachable target from where it stands
    float distanceFromEnemy = 5.0f;  // metres: stand-off distance
    float attackDistance = 1.0f;     // metres
    int layersCheckOnAttacking = 0;
    std::vector<Attacks> attacks;
    std::vector<engine::MethodListener> attackEvent;
    bool attackInIntervals = false;
    engine::Vec2 attackInIntervalsTime{1, 4};  // seconds, drawn between x and y
    bool callOthers = false;
    float callRadius = 0.0f;
    bool showCallRadius = false;
    int agentLayersToCall = 0;
    bool callPassesColliders = true;
    float callOthersTime = 0.0f;  // seconds between calls
    bool receiveCallFromOthers = false;
    bool moveBackwards = false;
    float moveBackwardsDistance = 5.0f;
    float moveBackwardsSpeed = 3.0f;
    std::string moveBackwardsAnim;
    float moveBackwardsAnimT = 0.25f;
    bool turnToTarget = true;
    float turnSensitivity = 0.7f;  // a dot product of facing and the way to the target
    bool useTurnAnims = false;
    bool strafe = false;
    StrafeDirection strafeDirection = StrafeDirection::LeftAndRight;
    float strafeSpeed = 3.0f;
    engine::Vec2 strafeTime{3, 5};  // seconds; (-1, -1) is endless
    engine::Vec2 strafeWaitTime{0.3f, 1};
    std::string leftStrafeAnim;
    std::string rightStrafeAnim;
    float strafeAnimT = 0.25f;
    int strafeLayersToAvoid = 0;
    float onAttackRotateSpeed = 10.0f;
    bool onAttackRotate = false;
    bool searchLocationRadius = false;
    float timeToStartSearch = 2.0f;
    int searchPoints = 3;
    std::string searchPointAnim;
    float pointWaitTime = 3.0f;
    std::string endSearchAnim;
    float endSearchAnimTime = 3.0f;
    float searchAnimsT = 0.25f;
    bool playAudioOnSearchStart = false;
    bool playAudioOnSearchEnd = false;
    std::string returnPatrolAnim;  // empty: the alert behaviour's first idle animation
    float returnPatrolAnimT = 0.25f;
    float returnPatrolTime = 3.0f;
    bool playAudioOnReturnPatrol = false;
    bool playAttackIdleAudio = false;
    engine::Vec2 attackIdleAudioTime{3, 10};
    bool playAudioOnChase = false;
    bool alwaysPlayOnChase = false;
    bool playAudioOnMoveToAttack = false;
    bool alwaysPlayOnMoveToAttack = false;

    // ---- run time
    engine::Ref<VigilAIEnemyManager> enemyManager;
    engine::Ref<AlertStateBehaviour> alertStateBehaviour;
    int chosenAttackIndex = 0;  // the attack last started
    int index = 0;              // the attack drawn for the next one
    int checkPathElapsed = 0;
    int checkPathFrames = 3;  // the target's reachability is tested every third frame
    bool isReachable = false;
    int agentPriority = 0;
    int strafeDir = 0;  // 0 left, 1 right
    int strafeCheckPathElapsed = 0;
    int searchIndex = 0;
    bool idle = false;
    bool isMovingBackwards = false;
    bool startAttackTimer = false;  // an attack is playing
    bool startAttackInIntervals = false;
    bool isStrafing = false;
    bool isStrafeWait = false;
    bool turningToTarget = false;
    bool returnedToAlert = false;
    bool calculatedLastEnemyPos = false;
    bool isSearching = false;
    bool returnPatrolAudioPlayed = false;
    bool attackIdleAudioPlayed = false;
    bool shouldPlayChaseAudio = false;
    bool chaseAudioPlayed = false;
    bool chaseAudioIsReady = false;
    bool moveToAttackAudioPlayed = false;
    bool isAddedToManagerInAttacks = false;
    bool offMeshBypassed = false;
    bool hasEquipped = false;
    bool isEquipping = false;
    bool isUnEquipping = false;
    bool isUnEquipDone = false;
    float attackDuration = 0.0f;  // of the attack playing
    float _attackDuration = 0.0f;
    float _intervalAttackTime = 0.0f;
    float intervalAttackTime = 0.0f;
    float _callOthers = 0.0f;
    float _timeToReturnAlert = 0.0f;
    float _strafeTime = 0.0f;
    float _strafeWaitTime = 0.0f;
    float _strafingTimer = 0.0f;
    float _strafeWaitTimer = 0.0f;
    float searchTimeElapsed = 0.0f;
    float attackIdleAudTimer = 0.0f;
    float chosenAttackIdleAudTime = -1.0f;  // -1: none drawn
    float offMeshTimer = 0.0f;
    float equipTimer = 0.0f;
    float moveBackwardsTimer = 0.0f;
    float collSize = 0.0f;  // reach of a ranged attacker's search for a mesh point near the target
    engine::Vec3 targetPosOnAttack;
    engine::Vec3 lastEnemyPos;
    engine::Vec3 searchLocation;
    engine::Vec3 closestPointToTarget;
    engine::Vec3 enemyPoint;
    engine::Ref<engine::Transform> previousEnemy;
    engine::Ref<engine::AudioClip> lastPlayedChaseAudio;

    void onCreated() override;
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrameStep() override;

    // Public operations for animation events and other scripts.
    void Strafe();
    void StopStrafe();
    void ValidateFlags();
    void ResetSearching();
    void ResetAttackIdleAudio();
    void ResetChaseAudio();
    void ResetMoveToAttackAudio();
    void CheckIfWeaponShouldEquip();
    void EquipTimer();
    void FinishEquip();
    void ResetEquip();
    void FinishUnEquip();

    void ValidateDistance();
    // False while the animation controller plays the leap ("BigJump") short of its end.
    bool CheckAnimTFinished() const;
    // The stand-off distance and the back-off distance (0: none) for this frame.
    std::pair<float, float> SetDistances();

private:
    VigilAI& ai() const;

    // engaging and attacking (AttackStateBehaviour.cpp)
    void Engage(engine::SceneObject& target);
    void CheckHeightAndReachable(const engine::SceneObject& target);
    void drawNextAttack();
    void ReachableBehaviour(float distance, float minDistance, float backupDist);
    void UnreachableBehaviour(float distance, float minDistance, float backupDist);
    void IdlePosition();
    void MoveToTarget(engine::Vec3 pos, bool runIdle);
    void Attack();
    void AttackTimer();
    void AddManagerAndSetInterval(engine::SceneObject& target);
    void IntervalAttackTimer();
    void AddEnemyManager(engine::SceneObject* currentEnemy, bool addToManager);
    void ResetEnemyManager();
    void CallOthers();
    bool answersCall(const engine::Collider& collider, const engine::SceneObject& target) const;
    void setAvoidancePriority(int priority) const;
    void playIdle();

    // movement (AttackStateBehaviourMoves.cpp)
    void TriggerStrafe();
    void StrafeWaitTimer();
    void StrafeMovement(int direction);
    bool strafeBlocked(int direction);
    void StopOrChangeStrafeDirection();
    void endStrafe();
    bool CheckMoveBackwardsDone();
    void MoveBackwards(engine::Vec3 target);
    bool roomBehind(float length) const;
    bool OffMeshToBypass() const;
    void OffMeshBehaviour();

    // the lost target (AttackStateBehaviourLost.cpp)
    void lostTarget();
    void searchStep(AlertStateBehaviour& alert);
    void GoToLocation(engine::Vec3 point);
    void NoTarget();
    void SetSearchPoint();
    bool IsSearchPointIdleFinished();
    void EndSearchExit();
    void ReturnToAlertIdle();
    void ReturnToAlert();
    void ResetFlags();
    void EquipWeapon();
    void UnEquipWeapon();
    void UnEquipTimer();
    bool noClips() const;
    void ReadyChaseAudio();
    void PlayChaseAudio();
    void PlayMoveToAttackAudio();
    void PlayAttackIdleAudio();
    void PlaySearchStartAudio();
    void PlaySearchEndAudio();
    void PlayReturnPatrolAudio();

    bool searchPointsRunOut_ = false;  // no reachable search point could be drawn
    // The queries' lists, kept from call to call so that steady frames make none.
    std::vector<engine::Collider*> calledColliders_;
    mutable std::vector<engine::RayHit> probeHits_;
};

}  // namespace VigilAISpace
