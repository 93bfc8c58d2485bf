#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/MethodListener.h"

class VigilAI;

namespace VigilAISpace {

// The behaviour of the normal state: a patrol along the waypoint route or between random points of
// the navigation mesh, idling at each point. So far only the walking and the idling; the patrol's
// sounds and its obstacle test are not there yet.
class NormalStateBehaviour : public engine::Component {
public:
    static constexpr const char* kClassName = "NormalStateBehaviour";
    static void describe(engine::ClassBuilder& b);

    float moveSpeed = 3.0f;  // metres a second
    float turnSpeed = 5.0f;
    std::vector<std::string> idleAnim;  // one is drawn for each idle
    std::string moveAnim;
    float animT = 0.25f;             // seconds of cross-fade
    engine::Vec2 idleTime{5, 5};     // seconds of one idle, drawn between x and y
    std::vector<engine::MethodListener> onStateEnter;
    std::vector<engine::MethodListener> onStateExit;

    engine::Ref<VigilAI> vigil;
    engine::Vec3 waypoint;
    bool isIdle = false;
    bool movedToLocation = false;
    float _turnToWP = 0.0f;

    void onEnabled() override;
    void onStarted() override;
    void onFrameStep() override;
    void onDisabled() override;

    void SetEndDestination();
    void ForceMove();
    engine::Routine Idle();

protected:
    // The state whose patrol this is.
    virtual bool inOwnState(const VigilAI& ai) const;

private:
    bool takeVigil();
    void RandomizedWaypointsMove(VigilAI& ai);
    void PreSetWaypointsMove(VigilAI& ai);
    void stopIdle();
};

}  // namespace VigilAISpace
