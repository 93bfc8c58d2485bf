#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

// On a player-side trigger: while the player stands in a "TallBox" zone (up on a tall box), the
// creatures' chase box grows tall and wide so they can reach the player, and they stop chasing
// by path.
class CheckTallBox : public engine::Component {
public:
    static constexpr const char* kClassName = "CheckTallBox";
    static void describe(engine::ClassBuilder& b);

    static constexpr engine::Vec3 kStandingBox{1.3f, 5.0f, 1.3f};
    static constexpr engine::Vec3 kGroundBox{0.1f, 1.0f, 0.1f};

    static inline engine::ClassStatic<bool> StandBox{false};

    engine::Ref<engine::BoxCollider> AiTatgetCollider;
    bool isBoxTall = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void stand(bool onTallBox);
};
