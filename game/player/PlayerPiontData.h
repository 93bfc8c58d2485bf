#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Holds the player's object for whoever needs it.
class PlayerPiontData : public engine::Component {
public:
    static constexpr const char* kClassName = "PlayerPiontData";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::SceneObject> playerObj;
};
