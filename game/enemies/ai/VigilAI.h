#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/ui/MethodListener.h"
#include "game/enemies/ai/AnimationManager.h"
#include "game/enemies/ai/VigilAIRecords.h"
#include "game/enemies/ai/Vision.h"
#include "game/enemies/ai/Waypoints.h"
#include "engine/core/Link.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace VigilAISpace {
class AudioScriptable;
class VigilAISpareState;
struct SpareState;
}  // namespace VigilAISpace

// The NPC-AI component of every creature. Enabling or disabling it switches the creature on or
// off. It keeps the creature's state and switches on exactly one behaviour component for it (each
// authored disabled on the same object), keeps the target and the points the behaviours steer
// by, and moves the body corner by corner over the navigation mesh with its agent held at speed 0,
// crossing off-mesh links with a jump. Its code is spread by concern over VigilAI*.cpp: states
// and switching here, targets and orders, navigation, link crossings, hits and death, vision.
// A missing part of the creature ends only the piece of work that needs it (needForPart).
class VigilAI : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAI";
    static void describe(engine::ClassBuilder& b);

    enum class State {
        normal, alert, attack, goingToCover, sawAlertTag, returningToAlert, surprised, distracted, hit, death,
        spareState
    };
    enum class OffMeshLinkJumpMethod { Parabola, NormalSpeed, Teleport };
    enum class E_SpeedMode { UniformSpeed, FirstFastThenSlow };

    // ---- settings: general
    bool useRootMotion = false;
    int groundLayers = -1;  // ground for snapping points; 0 becomes every layer when started
    float force = 0.0f;
    engine::Ref<VigilAISpace::AudioScriptable> audioScriptable;
    engine::Ref<engine::AudioSource> agentAudio;
    VigilAISpace::Waypoints waypoints;
    VigilAISpace::Vision vision;
    std::vector<engine::MethodListener> enemyEnterEvent;
    std::vector<engine::MethodListener> enemyLeaveEvent;
    bool checkEnemyContact = false;
    float enemyContactRadius = 1.2f;
    bool friendly = false;
    bool distanceCull = false;
    std::string animToPlayOnCull;
    bool ignoreUnreachableEnemy = false;
    std::vector<engine::Vec3> fallBackPoints;

    // ---- settings: off-mesh links and ladders
    bool useOffMeshLinks = false;
    OffMeshLinkJumpMethod jumpMethod = OffMeshLinkJumpMethod::Parabola;
    float jumpHeight = 2.0f;
    float jumpDuration = 0.8f;  // seconds
    bool useMovementSpeedForJump = false;
    float jumpSpeed = 3.0f;
    std::string jumpAnim;
    std::string fallAnim;
    float jumpAnimT = 0.25f;
    std::vector<engine::MethodListener> onTeleportStart;
    std::vector<engine::MethodListener> onTeleportEnd;
    E_SpeedMode SpeedMode = E_SpeedMode::UniformSpeed;
    bool climbLadders = false;
    int ladderLayers = 0;
    float climbUpSpeed = 3.0f;
    std::string climbUpAnim;
    float climbToTopDuration = 1.0f;
    std::string climbToTopAnim;
    float climbToTopHeadRoom = 0.4f;
    float climbAnimT = 0.25f;

    // ---- settings: states and behaviour slots
    bool useNormalStateOnAwake = false;
    engine::Ref<engine::Component> normalStateBehaviour;
    bool useAlertStateOnAwake = false;
    engine::Ref<engine::Component> alertStateBehaviour;
    engine::Ref<engine::Component> attackStateBehaviour;
    bool coverShooterMode = false;
    engine::Ref<engine::Component> coverShooterBehaviour;
    engine::Ref<engine::Component> goingToCoverBehaviour;
    bool useSurprisedState = false;
    engine::Ref<engine::Component> surprisedStateBehaviour;
    bool canDistract = true;
    engine::Ref<engine::Component> distractedStateBehaviour;
    float priorityLevel = 50.0f;
    bool turnOnEveryDistraction = true;
    bool turnAlertOnDistract = false;
    bool playDistractedAudios = false;
    bool useHitCooldown = false;
    int maxHitCount = 3;
    float hitCooldown = 5.0f;  // seconds
    engine::Ref<engine::Component> hitStateBehaviour;
    bool companionMode = false;
    engine::Ref<engine::Transform> companionTo;
    engine::Ref<engine::Component> companionBehaviour;
    bool warnEmptyAudio = false;

    // ---- settings: death
    std::string deathAnim;
    float deathAnimT = 0.25f;
    bool playDeathAudio = false;
    float deathCallRadius = 10.0f;
    int agentLayersToDeathCall = 0;
    bool useRagdoll = false;
    bool useNaturalVelocity = false;
    engine::Ref<engine::Transform> hipBone;
    engine::Vec3 deathRagdollForce;
    std::vector<engine::MethodListener> deathEvent;
    bool destroyOnDeath = false;
    float timeBeforeDestroy = 5.0f;  // seconds

    // ---- run time, read and written by the behaviours
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavAgent> navmeshAgent;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    std::optional<VigilAISpace::AnimationManager> animManager;
    engine::Ref<VigilAISpace::VigilAISpareState> spareState;
    State state = State::normal;
    State previousState = State::normal;
    int waypointIndex = -1;
    bool isPathReachable = false;
    engine::Vec3 endDestination;
    engine::Ref<engine::SceneObject> enemyToAttack;
    engine::Vec3 checkEnemyPosition;
    float captureEnemyTimeStamp = 0.0f;
    engine::Vec3 enemyColPoint;
    bool isAttacking = false;
    float distanceToEnemySqrMag = 0.0f;
    float distanceToEnemy = 0.0f;
    engine::Vec3 enemyPosOnSurprised;
    std::string sawAlertTagName;
    engine::Vec3 sawAlertTagPos;
    engine::Ref<engine::Transform> sawAlertTagObject;
    bool movedToLocation = false;
    bool ignoreMoveToLocation = false;
    bool stayAlertUntilPos = false;
    bool stayIdle = false;
    bool isIdle = false;
    bool tookCover = false;
    bool isFleeing = false;
    engine::Vec3 defaultVisionPos;
    bool isTargetTagChanged = false;
    engine::Vec3 StartPosition;
    engine::Vec3 pathCorner;
    HitProps hitProps;
    std::vector<engine::Ref<engine::Collider>> ragdollColls;  // the ragdoll's bones, once collected

    // ---- navigation bookkeeping
    engine::NavPath path;
    std::vector<engine::Vec3> cornersQueue;  // the next corner first
    engine::Vec3 lastCalculatedPath;
    LastMoveProps lastMoveProperties;
    bool isturningToCorner = false;
    int closestPointElapsed = 5;
    std::string lastAnim;
    std::string lastFinishedAnimT;
    engine::Ref<engine::Transform> chosenLadder;

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onFrameStep() override;
    void onRootMotion() override;
    void onDisabled() override;

    // ---- states and switching
    void SetState(State stateToTurnTo, bool forceSetInOffMesh = false);
    // Revives and, for "normal" or "alert", switches to that state; any other text only revives.
    void ChangeState(const std::string& stateStr);
    void CheckState(bool forceChange);
    void EnableBehaviour(engine::Component* passedBehaviour);
    void DisableAllBehaviours();
    void TurnToAttackState();
    void Attack();
    void StopAttack() { isAttacking = false; }
    bool isDead() const { return state == State::death; }
    static const char* StateName(State s);

    // ---- targets, orders, idling, sounds and spare states
    void SetEnemy(engine::SceneObject* enemy, bool turnStateToAttack, bool randomizePoint);
    void SetTarget(engine::SceneObject* enemy, bool randomizePoint, bool applyAttackVisionForFrame);
    void IgnoreEnemy(engine::Collider* enemyColl);
    bool IsCompanion(const engine::SceneObject* enemy) const;
    void MoveToLocation(engine::Vec3 location, bool randomize);
    void IgnoreMoveToLocation();
    void StayIdle();
    void IgnoreStayIdle() { stayIdle = false; }
    bool IsIdle() const;
    bool PlayAudio(const engine::Ref<engine::AudioClip>& audio);
    void StopAudio();
    bool IsAudioScriptableEmpty() const;
    void PrintWarning(bool /*logState*/, const std::string& /*warningMsg*/) const {}
    void SetSpareState(const std::string& stateName, int animIndex, int audioIndex);
    void ExitSpareState();
    const VigilAISpace::SpareState* CurrentSpareState() const;

    // ---- hits and death
    // Registers a hit and enters the hit state; ignored while disabled or dead.
    void Hit(engine::SceneObject* enemy = nullptr, bool callOthers = false);
    // Registers a knock-out (the hit behaviour plays it as a ragdoll) and enters the hit state.
    void KnockOut(engine::SceneObject* enemy = nullptr, bool callOthers = false);
    // Dies now, or once off the off-mesh link it is crossing (without a ragdoll); then switches
    // itself off, or with destroyOnDeath is removed timeBeforeDestroy later. Ignored while disabled
    // or dead unless it comes from a ragdoll death.
    void Death(bool callOthers = false, engine::SceneObject* enemy = nullptr, bool comingFromDeathDoll = false);
    // Dies with the death animation now and falls into the ragdoll timeToRagdoll seconds later.
    void DeathDoll(float timeToRagdoll, bool callOthers = false, engine::SceneObject* enemy = nullptr);
    void DeathDollCall();
    // The bones go to the simulation: the capsule and the animation controller are switched off.
    void EnableRagdoll();
    // The bones are held kinematic again, as authored (with reset, back in their recorded poses),
    // and the capsule and the animation controller are switched on.
    void DisableRagdoll(bool reset);
    const std::vector<engine::Ref<engine::Collider>>& GetRagdollColliders() const { return ragdollColls; }
    // The bones' transforms in list order, collected afresh.
    std::vector<engine::Transform*> GetRagdollTransforms();
    void CleanKnockOutRegister();
    void DestroyMe();
    void CancelDestroy() { cancelCalls("DestroyMe"); }
    void CancelDeathDoll() { cancelCalls("DeathDollCall"); }

    // ---- vision
    // The pulsed cone vision and the contact check, run by the frame work.
    void VisionCheck();
    void SurroundingsCheck();
    // A hostile touching the creature that can be seen, looked for every fifth call.
    engine::SceneObject* CheckSurroundingForTarget();
    void Surprised();
    void SawAlertTag(engine::SceneObject& alertObj, int index);
    void VisionNoEnemies();
    void RunEnemyOnEnterEvent();
    void RunEnemyOnLeaveEvent();
    float PreviousStateVAngle() const;
    float PreviousStateVRange() const;
    // Whether sight rays from the vision origin reach the object's colliders often enough.
    bool RayCastObjectColliders(const engine::SceneObject& go, int layersToHit, int minDetectionScore);
    // Whether the first hit of the ray that is not the creature's own is the target (or lies under
    // it, or above it).
    bool CheckTargetVisibleWithRay(const engine::Transform& target, engine::Vec3 startDir, engine::Vec3 targetDir,
                                   float rayDistance, int layers) const;
    // Two rays from beside the vision origin and one thin sweep from it to the held target's
    // point: whether enough of them reach the object first.
    bool CheckObjectCompletelyVisible(const engine::SceneObject* go, int layersToHit, int minDetectionScore) const;
    void ResetVisionPosition() { vision.visionPosition = defaultVisionPos; }
    // The object lies under the creature, or the creature under it.
    bool InOwnHierarchy(const engine::Transform& other) const;

    // ---- navigation and movement
    // One step of a movement order: true once the last corner is reached. dir is "front",
    // "backwards", "left" or "right".
    bool MoveTo(engine::Vec3 location, float moveSpeed, float turnSpeed, const std::string& animName, float animT,
                const std::string& dir, float closestPointDistance);
    bool TurnTo(engine::Vec3 location, const std::string& leftTurnAnim, const std::string& rightTurnAnim, float animT,
                float turnSpeed, bool playAnims);
    void RotateTo(engine::Vec3 location, float speed);
    bool RotateTo2(engine::Vec3 location, float speed);
    bool IsPathReachable(engine::Vec3 position, bool addAsLastCalcPath);
    bool ClosestNavMeshPoint(engine::Vec3 center, float range, engine::Vec3& result);
    float CalculateCornersDistanceFrom(engine::Vec3 beginLocation, engine::Vec3 destination) const;
    engine::Vec3 NextWayPoint();
    bool CheckWayPointRotation() const;
    bool WayPointTurning();
    engine::Vec3 RandomNavMeshLocation();
    // The zero vector when no mesh point lies near the drawn one.
    engine::Vec3 RandomSpherePoint(engine::Vec3 point, float range, bool divideRange);
    engine::Vec3 RandomizePosition(engine::Vec3 targetLocation, float range) const;
    bool IsPointOnNavMesh(engine::Vec3 point, float radius) const;
    // The zero vector when there is no mesh point within range.
    engine::Vec3 GetSamplePosition(engine::Vec3 point, float range) const;
    bool FindClosestEdge(engine::Vec3 point, engine::Vec3& hitPoint) const;
    engine::Vec3 ValidateYPoint(engine::Vec3 pos) const;
    bool IsOnOffMeshLink() const;
    bool JumpStart(const std::string& stateName, const std::string& startJumpAni);
    void JumpEnd(engine::Vec3 endPos);
    bool ConditionsToBreakOffMeshLink() const;

    // The arc of a parabola crossing at normalized time t, from the jump's start (uniform speed) or
    // from the current position (first fast, then slow).
    static engine::Vec3 ParabolaPoint(E_SpeedMode mode, engine::Vec3 start, engine::Vec3 current, engine::Vec3 end,
                                      float t, float height);

    // ---- bookkeeping readable by tests and other components
    bool offMeshJumpFinished() const { return isOffMeshJumpFinished; }
    float offMeshDonePassed() const { return offMeshDoneTimePassed; }
    engine::Component* lastEnabled() const { return lastEnabledBehaviour.get(); }
    const engine::Collider* ignoredCollider() const { return ignoredEnemy.get(); }
    float cornerRadius() const;
    float arrivalRadius() const;

    engine::Routine IE_OffMeshLinkJump(float speed);
    engine::Routine Parabola(float height, float duration);
    engine::Routine NormalSpeed(float speed, bool climbing);

private:
    // An interrupted crossing is recognised by its bookkeeping outliving its routines.
    struct Crossing {
        bool underWay = false;        // from the start of a crossing until it lands
        bool inJumpStart = false;     // the crossing entered the "JumpStart" spare state
        bool inTheAir = false;        // a crossing motion runs
        engine::NavLinkCrossing link; // the link being crossed
        engine::RoutineHandle sequence;
        engine::RoutineHandle motion;
    };

    std::vector<engine::Component*> slots() const;
    engine::Component* behaviourFor(State s) const;
    void SetAgentAudio();
    void startComponents();
    void followCullingRegistration();
    void afterFrameWork();

    // navigation
    engine::NavAgent* liveAgent() const;
    std::optional<engine::Vec3> samplePoint(engine::Vec3 point, float range, unsigned areaMask) const;
    std::optional<engine::Vec3> randomSpherePointOnMesh(engine::Vec3 point, float range, bool divideRange);
    void GetNextCorner();
    bool GoToCorner(const std::string& animName, float animT, float moveSpeed, float turnSpeed, const std::string& dir);
    bool MovementTurning();
    void MovementRotate(float turnSpeed);
    void NonRootMotionMovement(const std::string& animName, float animT, float moveSpeed, float turnSpeed,
                               const std::string& dir);
    void RootMotionMovement(const std::string& animName, float animT, float turnSpeed);
    bool CheckAnimTFinished(const std::string& animName, float tTime);
    std::string GetTurnAnim(const std::string& dir) const;
    bool IsPathCornerDotProdExtreme(bool onCloseDistanceOnly) const;
    static int AngleDir(engine::Vec3 fwd, engine::Vec3 targetDir, engine::Vec3 up);
    bool facing(engine::Vec3 point) const;
    unsigned pathAreas() const;

    // link crossings
    void startCrossing(float speed);
    engine::Vec3 linkEndPoint() const;
    bool SearchForLadder();
    void ClimbLadderBehaviour();
    void PlayOffMeshAnim();
    void TurningTimerAfterOffMesh();
    void rootMotionCatchUp();
    void recoverInterruptedCrossing();
    void endCrossing();

    // hits and death
    void TurnToHitState(const std::string& typeOfHit, engine::SceneObject* enemy, bool callOthers);
    void ManageHitsCooldown();
    bool CheckDeathOnOffMesh();
    void DeathReset();
    void CallOthersOnDeath(bool callOthers, engine::SceneObject* enemy);
    void RagdollOrDeathAnim();
    void deathPush(engine::Rigidbody& hips);
    void CollectRagdollColliders();

    // vision
    struct Cone {
        float angle = 0.0f;  // degrees
        float range = 0.0f;
    };
    struct Candidate {
        engine::SceneObject* object = nullptr;
        engine::Collider* collider = nullptr;  // the one seen
        engine::Vec3 point;                    // its point nearest to the vision origin
    };
    Cone visionCone() const;
    Cone previousStateCone() const;
    engine::Vec3 visionOrigin() const { return transform().position() + vision.visionPosition; }
    const engine::Transform& visionTransform() const;
    bool withinSightLevels(engine::Vec3 point) const;
    bool isHostile(const std::string& tag) const;
    int sightBlockers() const;
    int requiredScore(const engine::SceneObject& object);
    bool keepsIgnoring(const engine::SceneObject& found) const;
    void takeTarget(const Candidate& nearest);
    void setDistanceToEnemy();
    void overlapFirst(engine::Vec3 centre, float radius, size_t most);
    std::vector<engine::Collider*> visionColl;  // what the last overlap found, kept from pulse to pulse
    std::vector<Candidate> candidates_;          // the targets a pulse accepts, kept likewise
    std::vector<engine::Collider*> sightColliders_;  // a seen target's colliders, kept likewise
    mutable std::vector<engine::RayHit> sightHits_;  // a sight ray's hits, kept likewise

    engine::Ref<engine::Component> lastEnabledBehaviour;
    int visionCheckElapsed = 0;
    int checkSurroundingElapsed = 0;
    int hitCount = 0;
    float timeOfLastHit = 0.0f;
    bool isOffMeshJumpFinished = true;
    float offMeshDoneTimePassed = 0.3f;
    float timeToAllowTurning = 0.3f;
    engine::Ref<engine::Collider> ignoredEnemy;
    mutable engine::NavPath distancePath_;  // CalculateCornersDistanceFrom's, kept so it makes no list
    engine::Ref<engine::Transform> visionT;
    DeathDollCallProps deathDollCallProps;
    OffMeshDeath offMeshDeathProps;
    Crossing crossing_;
    bool heldByEdge_ = false;  // the last move was stopped by the mesh's edge
};
