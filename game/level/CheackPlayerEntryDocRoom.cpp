/*
 * Moves its object at most once per start, and only when the stored mark says the game was won.
 * onStarted reads the mark, onFrameStep waits for the player to be outside the box, and placing()
 * searches the candidates over several frames before it moves anything.
 */
#include "game/level/CheackPlayerEntryDocRoom.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/data/Data.h"
#include "engine/physics/Physics.h"

void CheackPlayerEntryDocRoom::describe(engine::ClassBuilder& b) {
    b.field("centerPos", &CheackPlayerEntryDocRoom::centerPos);
    b.field("targetPosArr", &CheackPlayerEntryDocRoom::targetPosArr);
    b.field("min", &CheackPlayerEntryDocRoom::min);
    b.field("targetPos", &CheackPlayerEntryDocRoom::targetPos);
    b.field("isOverGame", &CheackPlayerEntryDocRoom::isOverGame);
}

void CheackPlayerEntryDocRoom::onStarted() { isOverGame = engine::preferences().getInt("IsOverGame") != 0; }

void CheackPlayerEntryDocRoom::onFrameStep() {
    // The flag is tested first, so the physics query runs only while a move is still due.
    if (!isOverGame || playerInRoom()) return;
    startRoutine(placing());
    // Cleared in the same step that starts the routine, so the next frame cannot start a second
    // one.
    isOverGame = false;
    engine::preferences().setInt("IsOverGame", 0);
}

bool CheackPlayerEntryDocRoom::playerInRoom() const {
    const engine::Vec3 local = engine::need(*this, centerPos, "centerPos").localPosition();
    const engine::Vec3 center = transform().transformPoint(local);
    // The identity rotation keeps the box, 21 by 8 by 10.4 in full size, aligned to the world axes
    // however this object is turned.
    return !engine::overlapBox(center, kRoomHalfExtents, engine::Quat::identity(), engine::Layers::mask({"Player"}))
                .empty();
}

engine::Routine CheackPlayerEntryDocRoom::placing() {
    co_await engine::waitFrame();
    bool found = false;
    for (size_t i = 0; i < targetPosArr.size(); ++i) {
        const engine::Vec3 candidate = engine::need(*this, targetPosArr[i], "targetPosArr").position();
        const float away = engine::distance(candidate, transform().position());
        // Starting from min 0, distances 4, 9 and 7 raise min to 4, then 9, and the second place
        // wins; on a tie the earlier one stays.
        if (away > min) {
            min = away;
            targetPos = candidate;
            found = true;
        }
        // With 12 candidates the search pauses after the 5th and the 10th.
        if ((i + 1) % kCandidatesPerFrame == 0) co_await engine::waitFrame();
    }
    // With no candidate beyond the starting distance there is nowhere better to go.
    if (found) transform().setPosition(targetPos);
}
