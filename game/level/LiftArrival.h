#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The lift as it stands until its ride is built: in the first frame the world runs it puts its car
// ("Room", this object) at the floor it serves, carrying the rider standing in it down with it, and
// is done. Its door stands open.
class LiftArrival : public engine::Component {
public:
    static constexpr const char* kClassName = "LiftArrival";
    static void describe(engine::ClassBuilder& b);

    float arrivalHeight = 8.0f;  // world height of the car's floor once down
    // Who rides down with the car when standing in it: the player rig.
    engine::Ref<engine::Transform> rider;
    // Half the car's floor, and how high above it a rider counts as inside.
    float halfWidth = 2.2f;
    float height = 3.2f;

    void onFrameStep() override;

private:
    bool carries(const engine::Transform& who) const;
};
