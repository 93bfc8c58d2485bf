#pragma once

#include "engine/core/Component.h"

// The minimap camera's ground probe: a trigger that keeps the height of the ground it stands in.
class MiniMapPos : public engine::Component {
public:
    static constexpr const char* kClassName = "MiniMapPos";
    static void describe(engine::ClassBuilder& b);

    float groundHeight = 0.0f;

    void onTriggerStay(engine::Collider& other) override;
};
