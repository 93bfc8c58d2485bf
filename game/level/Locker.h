#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/level/LockerLoot.h"

namespace engine {
class Collider;
}

// A cabinet or drawer of the laboratory. It opens once: by a tracked hand entering it, or chosen
// with the left-hand ray or a screen tap (the hub's Locker with its collider). Opening swings the
// door or slides the drawer, announces the kind of opening for its sound and drops loot by the
// room flags, the box's size and the difficulty. The doctor's-room locker drops nothing and arms
// the door keypad 2 s after it opens.
class Locker : public engine::Component {
public:
    static constexpr const char* kClassName = "Locker";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kConsoleDelaySeconds = 2.0f;
    static constexpr float kDrawerSeconds = 1.0f;

    engine::Ref<engine::Collider> c;
    bool isRotateDoor = false;
    bool isSecurityRoom = false;
    bool isMedicineRoom = false;
    bool isFitnessRoom = false;
    bool isCommonRoom = true;
    bool isSmallBox = false;
    float openDuration = 1.0f;
    int testProbability = 0;
    float itemInterval = 0.0f;
    engine::Quat initialRotation;
    engine::Quat targetRotation;
    engine::Vec3 initialPosition;
    engine::Vec3 targetPosition;
    std::vector<engine::Ref<engine::SceneObject>> weaponGOArray;
    std::vector<engine::Ref<engine::SceneObject>> medicineGOArray;
    std::vector<engine::Ref<engine::SceneObject>> ammoGOArray;
    engine::Ref<engine::Transform> instantiateTransform;
    bool Docdoor = false;
    int weaponGOArrayIndex = 0;
    int medicineGOArrayIndex = 0;
    int ammoGOArrayIndex = 0;
    float upOffset = 0.0f;
    float meleeUpOffset = 0.0f;
    bool firstTrigger = true;

    // A whole number in [min, max]: the engine's random source unless a test scripts the draws.
    LockerLoot::Draw draw;

    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;
    void onTriggerEnter(engine::Collider& other) override;

    // The hand opening.
    void locker();
    // The ray or tap opening; only for its own collider.
    void locker(engine::Collider* chosen);

    engine::Routine opening();
    engine::Routine console();

private:
    void open(float turnDegrees, float moveX, int sound);
    void dropLoot();
    void place(const LockerLoot::Drop& drop);
    std::vector<engine::Ref<engine::SceneObject>>& list(LockerLoot::List which);
    int& indexField(LockerLoot::List which);
    bool isMelee(int weaponIndex) const;
    engine::Routine swing();
    engine::Routine slide();
};
