/*
 * Runs the creature's state machine and decides which behaviour component is switched on. SetState
 * stores the state, CheckState asks behaviourFor for the matching component, and EnableBehaviour
 * switches the others off. onFrameStep repeats that check each frame before vision and
 * surroundings are tested, but a link crossing comes first and holds all of this back.
 * lastEnabledBehaviour remembers the current choice, so an unchanged state costs no switching; it
 * must be reset whenever the slots are switched off from elsewhere. onStarted gathers the
 * components first and sets the first state last.
 */
#include "game/enemies/ai/VigilAI.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/ai/AudioScriptable.h"
#include "game/enemies/ai/VigilAIDistanceCulling.h"
#include "game/enemies/ai/VigilAISpareState.h"

namespace {

constexpr float kAvoidancePredictionSeconds = 0.5f;
constexpr int kLowQualityAvoidance = 1;
// Upper bound for both SetState and StateName. A state added after spareState needs this moved and
// a name added to kNames.
constexpr int kLastState = static_cast<int>(VigilAI::State::spareState);

}  // namespace

void VigilAI::describe(engine::ClassBuilder& b) {
    b.field("useRootMotion", &VigilAI::useRootMotion);
    b.field("groundLayers", &VigilAI::groundLayers);
    b.field("force", &VigilAI::force);
    b.field("audioScriptable", &VigilAI::audioScriptable);
    b.field("agentAudio", &VigilAI::agentAudio);
    b.field("waypoints", &VigilAI::waypoints);
    b.field("vision", &VigilAI::vision);
    b.field("enemyEnterEvent", &VigilAI::enemyEnterEvent);
    b.field("enemyLeaveEvent", &VigilAI::enemyLeaveEvent);
    b.field("checkEnemyContact", &VigilAI::checkEnemyContact);
    b.field("enemyContactRadius", &VigilAI::enemyContactRadius);
    b.field("friendly", &VigilAI::friendly);
    b.field("distanceCull", &VigilAI::distanceCull);
    b.field("animToPlayOnCull", &VigilAI::animToPlayOnCull);
    b.field("ignoreUnreachableEnemy", &VigilAI::ignoreUnreachableEnemy);
    b.field("fallBackPoints", &VigilAI::fallBackPoints);

    b.field("useOffMeshLinks", &VigilAI::useOffMeshLinks);
    b.field("jumpMethod", &VigilAI::jumpMethod);
    b.field("jumpHeight", &VigilAI::jumpHeight);
    b.field("jumpDuration", &VigilAI::jumpDuration);
    b.field("useMovementSpeedForJump", &VigilAI::useMovementSpeedForJump);
    b.field("jumpSpeed", &VigilAI::jumpSpeed);
    b.field("jumpAnim", &VigilAI::jumpAnim);
    b.field("fallAnim", &VigilAI::fallAnim);
    b.field("jumpAnimT", &VigilAI::jumpAnimT);
    b.field("onTeleportStart", &VigilAI::onTeleportStart);
    b.field("onTeleportEnd", &VigilAI::onTeleportEnd);
    b.field("SpeedMode", &VigilAI::SpeedMode);
    b.field("climbLadders", &VigilAI::climbLadders);
    b.field("ladderLayers", &VigilAI::ladderLayers);
    b.field("climbUpSpeed", &VigilAI::climbUpSpeed);
    b.field("climbUpAnim", &VigilAI::climbUpAnim);
    b.field("climbToTopDuration", &VigilAI::climbToTopDuration);
    b.field("climbToTopAnim", &VigilAI::climbToTopAnim);
    b.field("climbToTopHeadRoom", &VigilAI::climbToTopHeadRoom);
    b.field("climbAnimT", &VigilAI::climbAnimT);

    b.field("useNormalStateOnAwake", &VigilAI::useNormalStateOnAwake);
    b.field("normalStateBehaviour", &VigilAI::normalStateBehaviour);
    b.field("useAlertStateOnAwake", &VigilAI::useAlertStateOnAwake);
    b.field("alertStateBehaviour", &VigilAI::alertStateBehaviour);
    b.field("attackStateBehaviour", &VigilAI::attackStateBehaviour);
    b.field("coverShooterMode", &VigilAI::coverShooterMode);
    b.field("coverShooterBehaviour", &VigilAI::coverShooterBehaviour);
    b.field("goingToCoverBehaviour", &VigilAI::goingToCoverBehaviour);
    b.field("useSurprisedState", &VigilAI::useSurprisedState);
    b.field("surprisedStateBehaviour", &VigilAI::surprisedStateBehaviour);
    b.field("canDistract", &VigilAI::canDistract);
    b.field("distractedStateBehaviour", &VigilAI::distractedStateBehaviour);
    b.field("priorityLevel", &VigilAI::priorityLevel);
    b.field("turnOnEveryDistraction", &VigilAI::turnOnEveryDistraction);
    b.field("turnAlertOnDistract", &VigilAI::turnAlertOnDistract);
    b.field("playDistractedAudios", &VigilAI::playDistractedAudios);
    b.field("useHitCooldown", &VigilAI::useHitCooldown);
    b.field("maxHitCount", &VigilAI::maxHitCount);
    b.field("hitCooldown", &VigilAI::hitCooldown);
    b.field("hitStateBehaviour", &VigilAI::hitStateBehaviour);
    b.field("companionMode", &VigilAI::companionMode);
    b.field("companionTo", &VigilAI::companionTo);
    b.field("companionBehaviour", &VigilAI::companionBehaviour);
    b.field("warnEmptyAudio", &VigilAI::warnEmptyAudio);

    b.field("deathAnim", &VigilAI::deathAnim);
    b.field("deathAnimT", &VigilAI::deathAnimT);
    b.field("playDeathAudio", &VigilAI::playDeathAudio);
    b.field("deathCallRadius", &VigilAI::deathCallRadius);
    b.field("agentLayersToDeathCall", &VigilAI::agentLayersToDeathCall);
    b.field("useRagdoll", &VigilAI::useRagdoll);
    b.field("useNaturalVelocity", &VigilAI::useNaturalVelocity);
    b.field("hipBone", &VigilAI::hipBone);
    b.field("deathRagdollForce", &VigilAI::deathRagdollForce);
    b.field("deathEvent", &VigilAI::deathEvent);
    b.field("destroyOnDeath", &VigilAI::destroyOnDeath);
    b.field("timeBeforeDestroy", &VigilAI::timeBeforeDestroy);

    b.field("state", &VigilAI::state);

    b.method("DestroyMe", &VigilAI::DestroyMe);
    b.method("DeathDollCall", &VigilAI::DeathDollCall);
    b.method("ChangeState", &VigilAI::ChangeState);
    b.method("ExitSpareState", &VigilAI::ExitSpareState);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void VigilAI::onCreated() {
    // Fetched here as well as in onStarted, because onEnabled already wants to switch the agent
    // on.
    navmeshAgent = getComponent<engine::NavAgent>();
    crossing_ = Crossing{};  // a copy's routines are its own
    ragdollColls.clear();    // and so are its bones
    // In place of the editor's validation: the route is made usable from where the creature stands.
    waypoints.WaypointsValidation(transform().position());
}

void VigilAI::onEnabled() {
    if (engine::NavAgent* agent = navmeshAgent.get()) agent->setEnabled(true);
    SetAgentAudio();
    // Without this EnableBehaviour could take the old behaviour for the current one and return
    // before switching it on again.
    lastEnabledBehaviour.reset();
    recoverInterruptedCrossing();
}

void VigilAI::onDisabled() {
    DisableAllBehaviours();
    // animManager is only made in onStarted, so it is still empty if the AI is switched off
    // earlier.
    if (animManager) animManager->ResetLastState();
}

void VigilAI::onStarted() {
    anim = getComponent<engine::Animator>();
    animManager.emplace(anim, engine::Ref<VigilAI>(this));
    capsuleCollider = getComponent<engine::CapsuleCollider>();
    navmeshAgent = getComponent<engine::NavAgent>();
    path.clear();
    cornersQueue.clear();
    SetAgentAudio();

    StartPosition = transform().position();
    waypointIndex = -1;
    // Starts at its limit, as if the time after a link had already passed, so the first turns are
    // not held back.
    offMeshDoneTimePassed = timeToAllowTurning;
    deathDollCallProps = {};
    offMeshDeathProps = {};
    hitProps = {};

    startComponents();
    vision.CheckHostileAndAlertItemEqual(false);
    // A random head start spreads the vision tests of creatures that start together over different
    // frames.
    visionCheckElapsed = engine::randomSource().range(0, vision.pulseRate);
    // Comes last, since it can enable a behaviour at once, and that behaviour may use the agent,
    // the animation manager and the values set above.
    SetState(useNormalStateOnAwake ? State::normal : State::alert);
}

void VigilAI::startComponents() {
    engine::navigation().setAvoidancePredictionTime(kAvoidancePredictionSeconds);
    // Without an agent only this block is skipped; the rest of the setup still runs.
    if (engine::NavAgent* agent = engine::needForPart(*this, navmeshAgent, "navmeshAgent")) {
        agent->setEnabled(true);
        agent->setStoppingDistance(0.0f);
        agent->avoidanceQuality = kLowQualityAvoidance;
        agent->setSpeed(0.0f);
        agent->setAngularSpeed(0.0f);
        // The AI carries the body over links itself.
        agent->autoTraverseOffMeshLink = false;
    }
    if (coverShooterMode) {
        if (engine::CapsuleCollider* capsule = engine::needForPart(*this, capsuleCollider, "capsuleCollider")) {
            capsule->isTrigger = true;
        }
    }
    CollectRagdollColliders();
    hitProps.knockOutRegister = 0;
    // A mask of 0 would match no ground at all; -1 has every bit set and so takes in all layers.
    if (groundLayers == 0) groundLayers = -1;
    if (distanceCull) {
        if (VigilAISpace::VigilAIDistanceCulling* culling = VigilAISpace::VigilAIDistanceCulling::instance.get()) {
            culling->AddAgent(*this);
        }
    }
    // Kept so that afterFrameWork can undo the shift that cover makes to the vision origin.
    defaultVisionPos = vision.visionPosition;
    spareState = getComponent<VigilAISpace::VigilAISpareState>();
    if (VigilAISpace::VigilAISpareState* spare = spareState.get()) spare->vigil = this;
}

void VigilAI::SetAgentAudio() {
    // Called on enabling and again on start. An assigned source is kept, else one on the same
    // object is taken, else one is added; the second call then finds it and adds no other.
    if (!agentAudio) {
        engine::AudioSource* own = getComponent<engine::AudioSource>();
        agentAudio = own ? own : &object().addComponent<engine::AudioSource>();
    }
    agentAudio->setPlayOnEnable(false);
}

void VigilAI::onFrameStep() {
    // Chosen anew each frame, so a head that is assigned or lost later is followed; without one
    // the creature sees from its own transform.
    visionT = vision.head ? vision.head : engine::Ref<engine::Transform>(transform());
    if (useRootMotion) rootMotionCatchUp();
    if (CheckDeathOnOffMesh()) return;
    // On a link the last move order is simply repeated until the crossing is finished. States,
    // vision and surroundings wait, so no behaviour can break into the jump.
    if (IsOnOffMeshLink() || !isOffMeshJumpFinished) {
        // A copy, so the order passed on stays the same even if lastMoveProperties is rewritten
        // during the call.
        const LastMoveProps order = lastMoveProperties;
        MoveTo(order.location, order.moveSpeed, order.turnSpeed, "", 0.25f, "front", 0.0f);
        return;
    }
    TurningTimerAfterOffMesh();
    // Picks up a state that was written without SetState, and also drives the spare state's timer,
    // which gets its call from CheckState. If nothing has changed, EnableBehaviour returns early.
    CheckState(false);
    VisionCheck();
    SurroundingsCheck();
    afterFrameWork();
}

// Clears what must not outlast its state. A knock-out register survives the frame only in the hit
// state, and a move order is dropped in every state but normal and alert.
void VigilAI::afterFrameWork() {
    if (state == State::normal || state == State::alert) {
        hitProps.knockOutRegister = 0;
    } else {
        IgnoreMoveToLocation();
        if (state != State::hit) hitProps.knockOutRegister = 0;
    }
    ManageHitsCooldown();
    // A behaviour that moves the vision origin (cover) does so every frame.
    if (state != State::goingToCover) vision.visionPosition = defaultVisionPos;
}

// ---------------------------------------------------------------------------------------------
// States and behaviours

const char* VigilAI::StateName(State s) {
    static constexpr const char* kNames[] = {"normal",           "alert",     "attack",     "goingToCover",
                                             "sawAlertTag",      "returningToAlert", "surprised", "distracted",
                                             "hit",              "death",     "spareState"};
    const int index = static_cast<int>(s);
    return index >= 0 && index <= kLastState ? kNames[index] : "undefined";
}

void VigilAI::SetState(State stateToTurnTo, bool forceSetInOffMesh) {
    const int value = static_cast<int>(stateToTurnTo);
    if (value < 0 || value > kLastState) {
        engine::log().warning("Trying to set state to a value that is not defined.");
        return;
    }
    // Stored even while a link is being crossed. Only the switch of behaviour waits, and the check
    // in onFrameStep makes up for it after landing.
    state = stateToTurnTo;
    CheckState(forceSetInOffMesh);
    followCullingRegistration();
}

void VigilAI::followCullingRegistration() {
    if (!distanceCull) return;
    VigilAISpace::VigilAIDistanceCulling* culling = VigilAISpace::VigilAIDistanceCulling::instance.get();
    if (!culling) return;
    // Only a creature at rest or on alert may be culled; one that attacks or reacts is taken off
    // the list and keeps running at a distance.
    if (state == State::normal || state == State::alert) {
        culling->AddAgent(*this);
    } else {
        culling->RemoveAgent(*this);
    }
}

// Maps a state to its component. nullptr does not mean "switch off": EnableBehaviour ignores it,
// so a state with an empty slot leaves the behaviour before it running. returningToAlert shares
// the attack behaviour, and companion mode uses one component for both normal and alert.
engine::Component* VigilAI::behaviourFor(State s) const {
    switch (s) {
        case State::normal:
            return (companionMode ? companionBehaviour : normalStateBehaviour).get();
        case State::alert:
            return (companionMode ? companionBehaviour : alertStateBehaviour).get();
        case State::attack:
        case State::returningToAlert:
            return (coverShooterMode ? coverShooterBehaviour : attackStateBehaviour).get();
        case State::goingToCover:
            return goingToCoverBehaviour.get();
        case State::sawAlertTag: {
            // A negative index means that no alert tag has this name; it must be caught before the
            // cast to size_t.
            const int index = vision.GetAlertTagIndex(sawAlertTagName);
            return index >= 0 ? vision.alertTags[static_cast<size_t>(index)].behaviourScript.get() : nullptr;
        }
        case State::surprised:
            return surprisedStateBehaviour.get();
        case State::distracted:
            return distractedStateBehaviour.get();
        case State::hit:
            return hitStateBehaviour.get();
        case State::death:
        case State::spareState:
            return nullptr;
    }
    return nullptr;
}

void VigilAI::CheckState(bool forceChange) {
    // The behaviour of the state before stays on until the link is crossed.
    if (IsOnOffMeshLink() && !forceChange) return;
    // Death and the spare state have no slot of their own, so both return before any switching.
    if (state == State::death) return;
    if (state == State::spareState) {
        if (VigilAISpace::VigilAISpareState* spare = spareState.get()) spare->StateTimer();
        return;
    }
    EnableBehaviour(behaviourFor(state));
}

// The slots in the order they are switched.
std::vector<engine::Component*> VigilAI::slots() const {
    // Empty slots come back as nullptr, so callers test each one. Behaviours of alert tags are not
    // in the list, which is why EnableBehaviour deals with them separately.
    return {normalStateBehaviour.get(),     alertStateBehaviour.get(),      attackStateBehaviour.get(),
            coverShooterBehaviour.get(),    goingToCoverBehaviour.get(),    distractedStateBehaviour.get(),
            surprisedStateBehaviour.get(),  hitStateBehaviour.get(),        companionBehaviour.get()};
}

void VigilAI::EnableBehaviour(engine::Component* passedBehaviour) {
    if (!passedBehaviour || passedBehaviour == lastEnabledBehaviour.get()) return;
    // Switched off first so that its exit events fire before the enter events of the next. From
    // attack to normal, the loop below would otherwise enable normal, the first slot, before it
    // reached attack.
    if (engine::Component* last = lastEnabledBehaviour.get()) last->setEnabled(false);
    vision.DisableAllAlertBehaviours();
    for (engine::Component* slot : slots()) {
        // Compares components, not slots, so one component assigned to two slots gets the same
        // answer both times and stays on.
        if (slot) slot->setEnabled(slot == passedBehaviour);
    }
    // A tag's behaviour is normally in no slot, so the loop does not reach it.
    if (state == State::sawAlertTag) passedBehaviour->setEnabled(true);
    lastEnabledBehaviour = passedBehaviour;
}

void VigilAI::DisableAllBehaviours() {
    for (engine::Component* slot : slots()) {
        if (slot) slot->setEnabled(false);
    }
    // Lets the same behaviour be enabled again later; a remembered one would be taken as already
    // running.
    lastEnabledBehaviour.reset();
}

// Also brings a dead creature back: the AI and its agent are switched on, the death and link flags
// cleared, pending death work cancelled and the ragdoll undone before the state is set. Only
// "normal" and "alert" choose a state; other text leaves it as it was.
void VigilAI::ChangeState(const std::string& stateStr) {
    setEnabled(true);
    engine::NavAgent* agent = navmeshAgent.get();
    if (agent) agent->setEnabled(true);
    isOffMeshJumpFinished = true;
    offMeshDeathProps.isCalled = false;
    deathDollCallProps.isCalled = false;
    offMeshDoneTimePassed = timeToAllowTurning;
    // The ragdoll may have carried the body away from the root, so the agent is moved to where the
    // hips lie. This has to read the hip position before the hips are put back on the root below.
    if (state == State::death && hipBone && useRagdoll && agent) agent->warp(hipBone->position());
    // Comes after the resets above, so asking for the current state still switches the AI and its
    // agent back on.
    if ((stateStr == "normal" && state == State::normal) || (stateStr == "alert" && state == State::alert)) return;
    // A destruction still pending from the death would otherwise remove the creature after its
    // return.
    CancelDestroy();
    CancelDeathDoll();
    if (state == State::death) {
        if (hipBone) hipBone->setPosition(transform().position());
        DisableRagdoll(true);
    } else {
        DisableRagdoll(false);
    }
    if (stateStr == "normal") SetState(State::normal);
    if (stateStr == "alert") SetState(State::alert);
}

void VigilAI::TurnToAttackState() {
    // The listed states are not interrupted: they already belong to the fight, or must play out
    // first. Any other state gives way to attack.
    switch (state) {
        case State::attack:
        case State::goingToCover:
        case State::surprised:
        case State::hit:
        case State::death:
            return;
        default:
            SetState(State::attack);
    }
}

void VigilAI::Attack() {
    // All refusals come before the flag is set, so a refused call changes nothing.
    if (isDead() || !enabled() || !enemyToAttack || state == State::spareState) return;
    isAttacking = true;
    // A hit reaction is allowed to finish. HitReactionBehaviour goes to attack by itself
    // afterwards, as long as enemyToAttack is still held.
    if (state != State::hit) SetState(State::attack);
}
