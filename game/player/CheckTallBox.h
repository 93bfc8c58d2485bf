#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

// On a player-side object whose trigger meets the level's "TallBox" zones: while the player stands
// in one, the creatures stop switching their AI by the path to him and his chase box is tall.
class CheckTallBox : public engine::Component {
public:
    static constexpr const char* kClassName = "CheckTallBox";
    static void describe(engine::ClassBuilder& b);

    // The player is in a "TallBox" zone; kept across scene loads until a zone is entered or left.
    static inline engine::ClassStatic<bool> StandBox{false};

    engine::Ref<engine::BoxCollider> AiTatgetCollider;  // the chase point's box
    bool isBoxTall = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void standOnTallBox(bool on);
};
