#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SPAWN;

// A room's trigger: whatever enters it switches the room's spawners on or off, as the scene's
// spawn switch says.
class RoomSet : public engine::Component {
public:
    static constexpr const char* kClassName = "RoomSet";
    static void describe(engine::ClassBuilder& b);

    std::vector<engine::Ref<SPAWN>> spwn;

    void onTriggerEnter(engine::Collider& other) override;
};
