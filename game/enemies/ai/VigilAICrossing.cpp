// Off-mesh-link crossings of the NPC-AI: the turn towards the far end, the "JumpStart" spare state,
// the jump (a parabola, a straight move, a ladder climb or a teleport) and the landing. Also the
// root motion that carries the body when the AI walks by its animations.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAISpareState.h"

namespace {

constexpr float kPrepareTurnSpeed = 6.5f;
constexpr float kJumpStartSeconds = 0.7f;
constexpr float kAirTurnSpeed = 20.0f;
constexpr float kLadderReach = 0.3f;  // beyond the agent's radius
constexpr size_t kLaddersLookedAt = 5;
constexpr float kCatchUpShare = 0.9f;
constexpr float kSamePointSquared = 1e-10f;
// Until t has passed this share of the divisor, a parabola advances as if it lasted a second longer.
constexpr float kSlowStartShare = 0.02f;

float frameTime() { return engine::time().frameTime(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The crossing

void VigilAI::startCrossing(float speed) {
    // One crossing per link: asking again while one is under way does nothing.
    if (crossing_.underWay) return;
    crossing_.sequence = startRoutine(IE_OffMeshLinkJump(speed));
}

engine::Vec3 VigilAI::linkEndPoint() const {
    const engine::NavAgent* agent = navmeshAgent.get();
    return crossing_.link.end + engine::Vec3::up() * (agent ? agent->baseOffset() : 0.0f);
}

engine::Routine VigilAI::IE_OffMeshLinkJump(float speed) {
    if (!useOffMeshLinks) co_return;
    crossing_.underWay = true;
    if (const engine::NavAgent* agent = liveAgent()) crossing_.link = agent->currentOffMeshLink();
    if (isOffMeshJumpFinished) {
        DisableAllBehaviours();
        vision.DisableAllAlertBehaviours();
        offMeshDoneTimePassed = 0.0f;
        if (SearchForLadder()) {
            ClimbLadderBehaviour();
            co_return;
        }
        while (!RotateTo2(linkEndPoint(), kPrepareTurnSpeed)) {
            engine::Wait frame = engine::waitFrame();
            co_await frame;
        }
        if (JumpStart("JumpStart", "JumpStart")) {
            crossing_.inJumpStart = true;
            engine::Wait jumpStart = engine::waitSeconds(kJumpStartSeconds);
            co_await jumpStart;
        }
        // The spare state may have been left already (by the jump-link component's events).
        if (state == State::spareState) ExitSpareState();
        crossing_.inJumpStart = false;
        PlayOffMeshAnim();
    }
    switch (jumpMethod) {
        case OffMeshLinkJumpMethod::Parabola:
            if (isOffMeshJumpFinished) crossing_.motion = startRoutine(Parabola(jumpHeight, jumpDuration));
            break;
        case OffMeshLinkJumpMethod::NormalSpeed:
            if (isOffMeshJumpFinished) {
                crossing_.motion = startRoutine(NormalSpeed(useMovementSpeedForJump ? speed : jumpSpeed, false));
            }
            break;
        case OffMeshLinkJumpMethod::Teleport:
            engine::invokeAll(onTeleportStart);
            if (engine::NavAgent* agent = liveAgent()) agent->completeOffMeshLink();
            engine::invokeAll(onTeleportEnd);
            endCrossing();
            break;
    }
}

engine::Vec3 VigilAI::ParabolaPoint(E_SpeedMode mode, engine::Vec3 start, engine::Vec3 current, engine::Vec3 end,
                                    float t, float height) {
    const engine::Vec3 lift = engine::Vec3::up() * (4.0f * height * (t - t * t));
    if (mode == E_SpeedMode::UniformSpeed) return start + (end - start) * t + lift;
    return current + (end - current) * std::clamp(t, 0.0f, 1.0f) + lift;
}

engine::Routine VigilAI::Parabola(float height, float duration) {
    isOffMeshJumpFinished = false;
    crossing_.inTheAir = true;
    const engine::Vec3 start = transform().position();
    const engine::Vec3 end = linkEndPoint();
    float t = 0.0f;
    float divisor = duration + 1.0f;
    while (t < 1.0f) {
        if (ConditionsToBreakOffMeshLink()) break;
        RotateTo(end, kAirTurnSpeed);
        transform().setPosition(ParabolaPoint(SpeedMode, start, transform().position(), end, t, height));
        if (t / divisor > kSlowStartShare) divisor = duration;
        t += divisor > 0.0f ? frameTime() / divisor : 1.0f;
        engine::Wait frame = engine::waitFrame();
        co_await frame;
    }
    JumpEnd(end);
}

engine::Routine VigilAI::NormalSpeed(float speed, bool climbing) {
    isOffMeshJumpFinished = false;
    crossing_.inTheAir = true;
    engine::Vec3 end = linkEndPoint();
    if (climbing) {
        const engine::NavAgent* agent = navmeshAgent.get();
        const engine::Vec3 here = transform().position();
        // The top of the climb, below the ledge.
        end = {here.x, end.y + (agent ? agent->height() : 0.0f) / 4.0f - climbToTopHeadRoom, here.z};
    }
    while (engine::lengthSquared(transform().position() - end) >= kSamePointSquared &&
           !ConditionsToBreakOffMeshLink()) {
        const engine::Transform* ladder = chosenLadder.get();
        RotateTo(climbing && ladder ? ladder->position() : end, kAirTurnSpeed);
        transform().setPosition(engine::moveToward(transform().position(), end, speed * frameTime()));
        engine::Wait frame = engine::waitFrame();
        co_await frame;
    }
    if (!climbing) {
        JumpEnd(end);
        co_return;
    }
    // Onto the ledge.
    const engine::Vec3 start = transform().position();
    end = linkEndPoint();
    float t = 0.0f;
    while (t < 1.0f && !ConditionsToBreakOffMeshLink()) {
        if (animManager) animManager->Play(climbToTopAnim, climbAnimT);
        transform().setPosition(engine::lerp(start, end, t));
        t += climbToTopDuration > 0.0f ? frameTime() / climbToTopDuration : 1.0f;
        engine::Wait frame = engine::waitFrame();
        co_await frame;
    }
    JumpEnd(end);
}

bool VigilAI::JumpStart(const std::string& stateName, const std::string& startJumpAni) {
    const VigilAISpace::VigilAISpareState* spare = spareState.get();
    if (!spare || !spare->HasState(stateName)) return false;
    engine::log().info(std::string("当前Vigil状态：") + (enabled() ? "True" : "False"));
    engine::log().info(std::string("当前ai状态：") + StateName(state));
    isAttacking = false;
    // Entered twice: the enter event fires twice and the sound drawn second plays.
    SetSpareState(stateName, 0, -1);
    SetSpareState(stateName, 0, -1);
    if (animManager) animManager->Play(startJumpAni, 0.25f);
    engine::log().info(std::string("当前ai状态2：") + StateName(state));
    return true;
}

void VigilAI::JumpEnd(engine::Vec3 endPos) {
    crossing_.inTheAir = false;
    if (ConditionsToBreakOffMeshLink()) {
        // The knocked-out or dead body stays where the motion stopped.
        isOffMeshJumpFinished = true;
        endCrossing();
        return;
    }
    RotateTo(endPos, kAirTurnSpeed);
    if (engine::NavAgent* agent = liveAgent()) agent->completeOffMeshLink();
    isOffMeshJumpFinished = true;
    isAttacking = false;
    endCrossing();
    SetSpareState("JumpEnd", 0, -1);
    SetSpareState("JumpEnd", 0, -1);
    if (animManager) animManager->Play("Jump_end", 0.25f);
}

void VigilAI::endCrossing() {
    crossing_.underWay = false;
    crossing_.inJumpStart = false;
}

bool VigilAI::ConditionsToBreakOffMeshLink() const {
    const bool knockedOut = state == State::hit && !hitProps.hitRegister;
    const bool ragdollDeath = state == State::death && !deathDollCallProps.isCalled && useRagdoll;
    return knockedOut || ragdollDeath;
}

void VigilAI::PlayOffMeshAnim() {
    const engine::NavAgent* agent = navmeshAgent.get();
    const float landing = crossing_.link.end.y + (agent ? agent->baseOffset() : 0.0f);
    if (animManager) animManager->Play(transform().position().y <= landing ? jumpAnim : fallAnim, jumpAnimT);
}

void VigilAI::TurningTimerAfterOffMesh() {
    if (!IsOnOffMeshLink() && isOffMeshJumpFinished && offMeshDoneTimePassed < timeToAllowTurning) {
        offMeshDoneTimePassed += frameTime();
    }
}

// A crossing whose routines died with the object (deactivated mid-jump) would leave the creature
// waiting for a landing that never comes: it is finished here, and the body put down at the far end
// when it was in the air.
void VigilAI::recoverInterruptedCrossing() {
    if (crossing_.sequence.running() || crossing_.motion.running()) return;
    if (!crossing_.underWay && isOffMeshJumpFinished) return;
    const Crossing interrupted = crossing_;
    crossing_ = Crossing{};
    isOffMeshJumpFinished = true;
    if (interrupted.inJumpStart) ExitSpareState();
    if (interrupted.inTheAir) {
        if (engine::NavAgent* agent = liveAgent()) agent->warp(interrupted.link.end);
    }
}

// ---------------------------------------------------------------------------------------------
// Ladders

bool VigilAI::SearchForLadder() {
    if (!climbLadders) return false;
    const engine::Vec3 here = transform().position();
    if (linkEndPoint().y <= here.y) return false;  // ladders are climbed upwards only
    const engine::NavAgent* agent = navmeshAgent.get();
    const float reach = (agent ? agent->radius() : 0.0f) + kLadderReach;
    const std::vector<engine::Collider*> found =
        engine::overlapSphere(here + vision.visionPosition, reach, static_cast<unsigned>(ladderLayers));
    const size_t looked = std::min(found.size(), kLaddersLookedAt);
    for (size_t i = 0; i < looked; ++i) {
        if (InOwnHierarchy(found[i]->transform())) continue;
        chosenLadder = &found[i]->transform();
        return true;
    }
    return false;
}

void VigilAI::ClimbLadderBehaviour() {
    if (!isOffMeshJumpFinished) return;
    if (animManager) animManager->Play(climbUpAnim, climbAnimT);
    crossing_.motion = startRoutine(NormalSpeed(climbUpSpeed, true));
}

// ---------------------------------------------------------------------------------------------
// Root motion

void VigilAI::onRootMotion() {
    const engine::Animator* animator = anim.get();
    if (!useRootMotion || IsOnOffMeshLink() || !animator) return;
    const engine::NavAgent* agent = liveAgent();
    const engine::Vec3 root = transform().position() + animator->deltaPosition();
    transform().setPosition({root.x, agent ? agent->nextPosition().y : root.y, root.z});
}

// The simulated position is drawn after a body that root motion carried away from it.
void VigilAI::rootMotionCatchUp() {
    engine::NavAgent* agent = liveAgent();
    if (!agent) return;
    const engine::Vec3 next = agent->nextPosition();
    const engine::Vec3 here = transform().position();
    if (engine::distance(next, here) > agent->radius()) agent->setNextPosition(here + (next - here) * kCatchUpShare);
}
