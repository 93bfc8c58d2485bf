#pragma once

#include "engine/core/Component.h"

// Kept on scene objects that name it; it does nothing.
class UseItem : public engine::Component {
public:
    static constexpr const char* kClassName = "UseItem";
};
