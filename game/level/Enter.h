#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"

// The doctor's room entry. So far only the flag that the game has been won.
class Enter : public engine::Component {
public:
    static constexpr const char* kClassName = "Enter";

    static inline engine::ClassStatic<bool> isOverGame{false};
};
