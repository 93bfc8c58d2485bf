/*
 * Walks the creature from point to point and lets it idle at each. Every step copies the AI's
 * destination into waypoint and passes it to MoveTo; arrival starts the Idle routine, which picks
 * the next destination before it waits. isIdle is the gate between the two: while it is set no
 * walking is done, and either the end of the routine or stopIdle clears it.
 */
#include "game/enemies/ai/NormalStateBehaviour.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void NormalStateBehaviour::describe(engine::ClassBuilder& b) {
    b.field("moveSpeed", &NormalStateBehaviour::moveSpeed);
    b.field("turnSpeed", &NormalStateBehaviour::turnSpeed);
    b.field("idleAnim", &NormalStateBehaviour::idleAnim);
    b.field("moveAnim", &NormalStateBehaviour::moveAnim);
    b.field("animT", &NormalStateBehaviour::animT);
    b.field("idleTime", &NormalStateBehaviour::idleTime);
    b.field("onStateEnter", &NormalStateBehaviour::onStateEnter);
    b.field("onStateExit", &NormalStateBehaviour::onStateExit);
    b.method("ForceMove", &NormalStateBehaviour::ForceMove);
    b.routine("Idle", &NormalStateBehaviour::Idle);
}

// Used on enabling and again on start. When it fails, vigil stays empty and the frame steps do
// nothing.
bool NormalStateBehaviour::takeVigil() {
    vigil = getComponent<VigilAI>();
    if (vigil) return true;
    engine::log().warning("No Vigil AI component found in the gameobject: " + object().name() +
                          ". AI behaviour will have issues.");
    return false;
}

void NormalStateBehaviour::onEnabled() {
    engine::invokeAll(onStateEnter);
    takeVigil();
}

void NormalStateBehaviour::onStarted() {
    if (!takeVigil()) return;
    // Outside its own state the patrol switches itself off before it can choose a destination for
    // the AI.
    if (!inOwnState(*vigil)) {
        setEnabled(false);
        return;
    }
    SetEndDestination();
}

bool NormalStateBehaviour::inOwnState(const VigilAI& ai) const { return ai.state == VigilAI::State::normal; }

void NormalStateBehaviour::onDisabled() {
    // A running idle goes on; it ends by itself.
    isIdle = false;
    engine::invokeAll(onStateExit);
}

void NormalStateBehaviour::onFrameStep() {
    VigilAI* ai = vigil.get();
    if (!ai) return;
    waypoint = ai->endDestination;
    ai->isIdle = isIdle || ai->stayIdle;
    if (ai->stayIdle) {
        if (!isIdle) startRoutine(Idle());
        return;
    }
    movedToLocation = ai->movedToLocation;
    // A move order cuts a running idle short, so the walk begins in this same step.
    if (movedToLocation && isIdle) stopIdle();
    if (ai->ignoreMoveToLocation) {
        // waypoint was copied above, so a destination chosen here is walked from the next step on.
        SetEndDestination();
        ai->ignoreMoveToLocation = false;
    }
    if (isIdle) return;
    if (ai->waypoints.randomize) {
        RandomizedWaypointsMove(*ai);
    } else {
        PreSetWaypointsMove(*ai);
    }
}

void NormalStateBehaviour::RandomizedWaypointsMove(VigilAI& ai) {
    if (ai.MoveTo(waypoint, moveSpeed, turnSpeed, moveAnim, animT, "front", 0.0f)) {
        startRoutine(Idle());
        return;
    }
    stopIdle();
    // A point that cannot be reached would never end the walk, so another is drawn.
    if (!ai.isPathReachable) SetEndDestination();
}

void NormalStateBehaviour::PreSetWaypointsMove(VigilAI& ai) {
    if (!ai.MoveTo(waypoint, moveSpeed, turnSpeed, moveAnim, animT, "front", 0.0f)) {
        stopIdle();
        if (!ai.isPathReachable) ai.NextWayPoint();
        return;
    }
    // A point given by a move order is no part of the route, so the waypoint's rotation is not
    // looked at.
    if (movedToLocation) {
        startRoutine(Idle());
        return;
    }
    if (ai.CheckWayPointRotation()) {
        // With timeBeforeTurning 0.5 and frames of 0.125 s, three steps play the idle animation
        // and the fourth goes on to the turn.
        _turnToWP += engine::time().frameTime();
        if (_turnToWP < ai.waypoints.timeBeforeTurning) {
            if (ai.animManager) ai.animManager->Play(idleAnim.empty() ? std::string() : idleAnim.front(), animT);
            return;
        }
    }
    if (ai.WayPointTurning()) startRoutine(Idle());
}

void NormalStateBehaviour::SetEndDestination() {
    VigilAI* ai = vigil.get();
    if (!ai) return;
    // The point given by a move order is walked instead.
    if (ai->movedToLocation) {
        stopIdle();
        return;
    }
    if (ai->waypoints.randomize) {
        ai->RandomNavMeshLocation();
    } else {
        ai->NextWayPoint();
    }
}

void NormalStateBehaviour::ForceMove() { stopIdle(); }

void NormalStateBehaviour::stopIdle() {
    // A stopped routine never reaches its own last line, so isIdle has to be cleared here.
    stopAllRoutines();
    isIdle = false;
}

engine::Routine NormalStateBehaviour::Idle() {
    VigilAI* ai = vigil.get();
    if (!ai) co_return;
    isIdle = !ai->stayIdle;
    movedToLocation = false;
    _turnToWP = 0.0f;
    if (ai->animManager) {
        engine::Random& random = engine::randomSource();
        const std::string anim =
            idleAnim.empty() ? std::string() : idleAnim[static_cast<size_t>(random.range(0, static_cast<int>(idleAnim.size())))];
        ai->animManager->Play(anim, animT);
    }
    if (ai->stayIdle) co_return;
    // Equal bounds, as in the default {5, 5}, give an idle of fixed length.
    const float seconds = engine::randomSource().range(idleTime.x, idleTime.y);
    SetEndDestination();  // the next point is chosen now
    engine::Wait idle = engine::waitSeconds(seconds);
    co_await idle;
    // Opens the gate again: the next frame step walks to the point chosen before the wait.
    isIdle = false;
}

}  // namespace VigilAISpace
