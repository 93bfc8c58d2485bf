#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

// A launch after the game was won: once the player is outside the doctor's room's box, the won
// mark is cleared and this object moves to the candidate place farthest from it.
class CheackPlayerEntryDocRoom : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackPlayerEntryDocRoom";
    static void describe(engine::ClassBuilder& b);

    static constexpr engine::Vec3 kRoomHalfExtents{10.5f, 4.0f, 5.2f};
    static constexpr int kCandidatesPerFrame = 5;

    engine::Ref<engine::Transform> centerPos;  // its local position, in this object's frame, is the box's centre
    std::vector<engine::Ref<engine::Transform>> targetPosArr;
    float min = 0.0f;  // the largest distance found so far
    engine::Vec3 targetPos;
    bool isOverGame = false;

    void onStarted() override;
    void onFrameStep() override;

private:
    bool playerInRoom() const;
    engine::Routine placing();
};
