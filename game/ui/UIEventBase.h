#pragma once

#include <functional>

#include "engine/core/Component.h"

// A world-space menu element that answers the left-hand ray: the player controller runs its enter
// action in every frame the ray is shown over it, and its exit action when the left trigger is let
// go over it. Subclasses fill the actions in; the click action is never run.
class UIEventBase : public engine::Component {
public:
    static constexpr const char* kClassName = "UIEventBase";

    std::function<void()> UiEnterAction;
    std::function<void()> UiExitAction;
    std::function<void()> UiClickAction;
};
