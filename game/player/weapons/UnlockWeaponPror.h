#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class WeaponLock;

// An unlock pedestal: shows one weapon drawn from its templates, enlarged and without a working
// attack core; a hand touching it unlocks that weapon with the lock manager, and the pedestal goes.
class UnlockWeaponPror : public engine::Component {
public:
    static constexpr const char* kClassName = "UnlockWeaponPror";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kShownScale = 1.5f;

    std::vector<engine::Ref<engine::SceneObject>> weaponPrefab;
    int num = 0;
    engine::Ref<engine::SceneObject> weaponInside;
    engine::Ref<engine::SceneObject> muzzle;
    engine::Ref<WeaponLock> controller;

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;
};
