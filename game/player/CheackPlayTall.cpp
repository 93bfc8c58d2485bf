/*
 * Brings a player back whose local height has stayed out of range for a set time while the lift is
 * down. The frame step runs the countdown and starts a search routine, which spreads the distance
 * checks over several frames, moves the player to the nearest listed point and restarts the
 * countdown.
 */
#include "game/player/CheackPlayTall.h"

#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "game/enemies/HPController.h"
#include "game/level/LIFT.h"
#include "game/player/InputT2.h"

void CheackPlayTall::describe(engine::ClassBuilder& b) {
    b.field("nowTime", &CheackPlayTall::nowTime);
    b.field("time", &CheackPlayTall::time);
    b.field("targetPosArr", &CheackPlayTall::targetPosArr);
    b.field("inputt2", &CheackPlayTall::inputt2);
    b.field("min", &CheackPlayTall::min);
    b.field("targetPos", &CheackPlayTall::targetPos);
}

void CheackPlayTall::onStarted() {
    nowTime = time;
    if (!inputt2) inputt2 = getComponent<InputT2>();
}

void CheackPlayTall::onFrameStep() {
    if (engine::need(*this, getComponent<HPController>(), "HPController").currentHp <= 0.0f) return;
    // One frame back in range, or with the lift not down, refills the countdown, so the time out
    // of range must be unbroken.
    if (!(LIFT::isDown && outOfRange())) {
        nowTime = time;
        return;
    }
    nowTime -= engine::time().frameTime();
    // The countdown stays at or below zero while the search runs; without the running test a new
    // search would start every frame.
    if (nowTime <= 0.0f && !search_.running()) search_ = startRoutine(CountPos());
}

bool CheackPlayTall::outOfRange() const {
    const float height = transform().localPosition().y;
    return height > kHighest || height < kLowest;
}

// The first of equally near points wins; without points nothing moves.
engine::Routine CheackPlayTall::CountPos() {
    min = std::numeric_limits<float>::infinity();
    bool found = false;
    for (size_t i = 0; i < targetPosArr.size(); ++i) {
        // Waits before the first point and then after every kPointsAFrame points, so the distances
        // are taken on different frames.
        if (i % kPointsAFrame == 0) co_await engine::waitFrame();
        const engine::Transform* point = targetPosArr[i].get();
        if (!point) continue;
        const float distance = engine::distance(point->position(), transform().position());
        if (distance < min) {
            min = distance;
            targetPos = point->position();
            found = true;
        }
    }
    // Without a usable point, targetPos still holds an older value and must not be applied.
    if (found) transform().setPosition(targetPos);
    nowTime = time;
}
