#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordCodec.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace VigilAISpace {

// A creature's patrol: a route of points, or random points around where it started.
struct Waypoints {
    std::vector<engine::Vec3> waypoints;
    bool loop = false;
    // The facing to turn to at each waypoint: x along x, y along z; zero for none.
    std::vector<engine::Vec2> waypointsRotation;
    float timeBeforeTurning = 0.2f;  // seconds at a waypoint before turning
    float turnSpeed = 2.0f;
    bool randomize = true;
    float randomizeRadius = 20.0f;
    bool useMovementTurning = false;
    float movementTurningSensitivity = 0.5f;
    bool useTurnAnims = false;
    std::string rightTurnAnimNormal;
    std::string leftTurnAnimNormal;
    std::string rightTurnAnimAlert;
    std::string leftTurnAnimAlert;
    float turningAnimT = 0.25f;  // seconds of cross-fade
    bool inspectorLoop = false;
    bool inspectorRandomize = false;

    static void describeRecord(engine::RecordFields<Waypoints>& f);

    // Makes the route usable from position: loop and randomize exclude each other, an empty route
    // gets one waypoint there, zero waypoints become it, and there is one rotation per waypoint.
    void WaypointsValidation(engine::Vec3 position);
    void WaypointsRotationValidate();
    // The rotation entry of a waypoint; zero for an index out of the list.
    engine::Vec2 RotationAt(int index) const;
};

}  // namespace VigilAISpace
