#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/weapons/WeaponProperty.h"

class InputT2;
class ItemManager;

// A rack weapon that the left hand unlocks: once touched, the rack's model of the same name can
// be taken (its box collider comes on). It stays in place.
class Gun : public WeaponProperty {
public:
    static constexpr const char* kClassName = "Gun";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<InputT2> inputT2;
    engine::Ref<ItemManager> itemManager;

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;

    void GetWeapon();
    void UnLockGun();
    void SaveGunInfo(const std::string& gunName);
};
