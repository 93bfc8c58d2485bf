#pragma once

#include "engine/core/Component.h"

// The rescued chief scientist in his hiding room. So far only the start of his dialogue, which the
// rescue fills in.
class Doctor : public engine::Component {
public:
    static constexpr const char* kClassName = "Doctor";
    static void describe(engine::ClassBuilder& b);

    bool isTalking = false;  // the dialogue has been started

    // Starts the dialogue with the player who has just walked in.
    void Tstrat();
};
