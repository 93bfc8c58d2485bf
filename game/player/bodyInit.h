#pragma once

#include "engine/core/Component.h"

// Puts its object back where the last run saved it ("X", "Y", "Z"), when a place was saved.
class bodyInit : public engine::Component {
public:
    static constexpr const char* kClassName = "bodyInit";

    void onStarted() override;
};
