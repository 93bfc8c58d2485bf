#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"

// The big leaper's crate probe. So far only its flag, which the creature's big leap reads and
// writes; the probe that sets it is not there yet.
class BigMutantCheackBox : public engine::Component {
public:
    static constexpr const char* kClassName = "BigMutantCheackBox";

    // A crate stands where the probe is.
    static inline engine::ClassStatic<bool> isCheackBox{false};
};
