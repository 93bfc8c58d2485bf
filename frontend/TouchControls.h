#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/OnScreenJoystick.h"
#include "frontend/SpriteBatch.h"

namespace frontend {

// In touch mode: a finger that goes down near an on-screen joystick's centre drives that
// joystick until it lifts; the joysticks are drawn as a base and a knob.
class TouchControls {
public:
    // How far from the centre, in movement ranges, a finger still takes the stick.
    static constexpr float kGrabRadius = 1.5f;

    void onTouch(int fingerId, engine::TouchPhase phase, engine::Vec2 position);
    void draw(SpriteBatch& batch) const;

    static bool grabs(const engine::OnScreenJoystick& stick, engine::Vec2 position);

private:
    std::map<int, engine::Ref<engine::OnScreenJoystick>> held_;
};

}  // namespace frontend
