#pragma once

#include "game/framework/Item.h"

// The item numbers of a firearm or the grenade, read from the item table when created; they feed
// the weapon's attack core.
class Weapon : public Item {
public:
    static constexpr const char* kClassName = "Weapon";
    static void describe(engine::ClassBuilder& b);

    int Damage = 0;
    float Frequency = 0.0f;
    float Force = 0.0f;
    float Range = 0.0f;
    ItemData::ItemName AmmoType = ItemData::ItemName::supply2_S;

    void onCreated() override;
};
