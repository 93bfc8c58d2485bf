#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Of the toggles that name this group, at most one is on.
class ToggleGroup : public Component {
public:
    static constexpr const char* kClassName = "ToggleGroup";
    static void describe(ClassBuilder& b);

    // False: a click on the toggle that is on leaves it on.
    bool allowSwitchOff = false;

    // The toggles on active objects that name this group, in scene order.
    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    // Turns off every other toggle of the group.
    void toggleTurnedOn(const Toggle& turnedOn);
};

}  // namespace engine
