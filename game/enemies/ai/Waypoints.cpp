/*
 * Lists the patrol settings for the record codec and repairs a route before use.
 * WaypointsValidation settles loop against randomize first, then fills in the points, and last
 * lets WaypointsRotationValidate match the rotations to them. RotationAt reads the result by
 * waypoint index.
 */
#include "game/enemies/ai/Waypoints.h"

#include <algorithm>

namespace VigilAISpace {

namespace {

// Compared with a squared length, so it stands for a distance of 0.00001 from the world origin.
constexpr float kZeroSquared = 1e-10f;
constexpr float kRotationLimit = 0.5f;

}  // namespace

void Waypoints::describeRecord(engine::RecordFields<Waypoints>& f) {
    f.field("waypoints", &Waypoints::waypoints);
    f.field("loop", &Waypoints::loop);
    f.field("waypointsRotation", &Waypoints::waypointsRotation);
    f.field("timeBeforeTurning", &Waypoints::timeBeforeTurning);
    f.field("turnSpeed", &Waypoints::turnSpeed);
    f.field("randomize", &Waypoints::randomize);
    f.field("randomizeRadius", &Waypoints::randomizeRadius);
    f.field("useMovementTurning", &Waypoints::useMovementTurning);
    f.field("movementTurningSensitivity", &Waypoints::movementTurningSensitivity);
    f.field("useTurnAnims", &Waypoints::useTurnAnims);
    f.field("rightTurnAnimNormal", &Waypoints::rightTurnAnimNormal);
    f.field("leftTurnAnimNormal", &Waypoints::leftTurnAnimNormal);
    f.field("rightTurnAnimAlert", &Waypoints::rightTurnAnimAlert);
    f.field("leftTurnAnimAlert", &Waypoints::leftTurnAnimAlert);
    f.field("turningAnimT", &Waypoints::turningAnimT);
    f.field("inspectorLoop", &Waypoints::inspectorLoop);
    f.field("inspectorRandomize", &Waypoints::inspectorRandomize);
}

void Waypoints::WaypointsValidation(engine::Vec3 position) {
    // The one of the two set last wins: its remembered value is still the old one.
    if (loop && randomize) {
        // With loop remembered as on and randomize just set, loop becomes !true and randomize
        // becomes !false, so randomize stays.
        loop = !inspectorLoop;
        randomize = !inspectorRandomize;
    }
    // Remembered only after the conflict is settled, since the next call compares against these
    // values.
    inspectorLoop = loop;
    inspectorRandomize = randomize;
    // A random patrol may keep an empty route; a fixed one needs at least this one point.
    if (!randomize && waypoints.empty()) {
        waypoints.push_back(position);
        waypointsRotation.assign(1, engine::Vec2{});
        return;
    }
    for (engine::Vec3& point : waypoints) {
        // A point at the world origin counts as unset, so no waypoint can be kept exactly there.
        if (engine::lengthSquared(point) < kZeroSquared) point = position;
    }
    WaypointsRotationValidate();
}

void Waypoints::WaypointsRotationValidate() {
    // Extra rotations drop off the end and new ones start at zero; the rest keep their waypoint.
    waypointsRotation.resize(waypoints.size());
    for (engine::Vec2& rotation : waypointsRotation) {
        rotation.x = std::clamp(rotation.x, -kRotationLimit, kRotationLimit);
        rotation.y = std::clamp(rotation.y, -kRotationLimit, kRotationLimit);
    }
}

engine::Vec2 Waypoints::RotationAt(int index) const {
    // Covers a rotation list still shorter than the route, as it can be before validation; zero
    // means no turn.
    if (index < 0 || static_cast<size_t>(index) >= waypointsRotation.size()) return {};
    return waypointsRotation[static_cast<size_t>(index)];
}

}  // namespace VigilAISpace
