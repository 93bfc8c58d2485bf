#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

namespace engine {
class MeshRenderer;
class NavAgent;
}  // namespace engine

class VigilAI;

// The moving glass of a specimen tank, holding one creature asleep (its agent and AI off). The
// creature shows only while the player is near and not far above it. Released once, the glass slides
// aside (isdoor) or sinks into the floor, the creature roars, wakes after a wait that depends on its
// kind and the glass goes away.
class CylinderGlassDown : public engine::Component {
public:
    static constexpr const char* kClassName = "CylinderGlassDown";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kCheckSeconds = 0.3f;
    static constexpr float kSightDistance = 20.0f;  // metres from the glass
    static constexpr float kSightAbove = 3.0f;      // metres the player may stand above the creature
    static constexpr float kDriftSpeed = 3.0f;      // metres a second while Canmove
    static constexpr float kSlideWake = 3.0f;       // seconds after a slide
    static constexpr float kSlidePitch = 0.5f;
    static constexpr float kLedSink = 0.739f;       // metres the light strip sinks

    // Seconds from the roar to waking, after a sink, by the creature's name.
    static float wakeAfterSink(std::string_view creature);

    engine::Ref<engine::SceneObject> Bubbles1;
    engine::Ref<engine::SceneObject> Bubbles2;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> led;
    bool isdoor = false;
    engine::Ref<engine::Transform> enemy_spawnpos;  // not used
    engine::Ref<engine::Transform> enemy_endpos;    // not used
    engine::Vec3 initialPosition;
    engine::Vec3 initialPosition_led;
    engine::Ref<engine::SceneObject> enemyInside;
    engine::Ref<VigilAI> enemyAI;
    engine::Ref<engine::SceneObject> hp_ui;
    engine::Ref<engine::NavAgent> agent;
    bool isTrigged = false;
    float fallDuration = 1.0f;  // seconds of the slide or sink; 0 moves at once
    float fallDistance = 0.0f;
    engine::Ref<engine::SceneObject> shock;
    bool Canmove = false;
    engine::Ref<engine::MeshRenderer> weapon;

    void onCreated() override;
    void onStarted() override;
    void onFrameStep() override;

    // Releases the tank; once only.
    void glassTrigger();

private:
    engine::Routine proximity();
    engine::Routine slide();
    engine::Routine sink();
    // How far the slide or sink has gone (0 to 1) after this many seconds.
    float progress(float timer) const;
    // The creature, gone from its tank's frame, roars.
    void letLoose();
    void wake();
    // A child of the creature by name, or none.
    engine::SceneObject* creaturePart(std::string_view name) const;
};
