#pragma once

#include "engine/core/SceneObject.h"

// A weapon whose idle animation may play faster or slower.
class IChangeIdleSpeed {
public:
    virtual ~IChangeIdleSpeed() = default;

    // The hand animator plays at this speed while the weapon's layer shows its idle state, at 1 otherwise.
    virtual void ChangeIdleSpeed(float speed) = 0;

    static IChangeIdleSpeed* FindOn(const engine::SceneObject& weapon) {
        return weapon.getComponent<IChangeIdleSpeed>();
    }

protected:
    IChangeIdleSpeed() = default;
    IChangeIdleSpeed(const IChangeIdleSpeed&) = default;
    IChangeIdleSpeed& operator=(const IChangeIdleSpeed&) = default;
};
