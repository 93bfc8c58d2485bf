#include "game/player/weapons/Weapon.h"

#include "engine/core/FieldCodec.h"

void Weapon::describe(engine::ClassBuilder& b) {
    Item::describe(b);
    b.field("Damage", &Weapon::Damage);
    b.field("Frequency", &Weapon::Frequency);
    b.field("Force", &Weapon::Force);
    b.field("Range", &Weapon::Range);
    b.field("AmmoType", &Weapon::AmmoType);
}

// Every weapon with a firing row has all of these cells; a model misnamed as a melee weapon
// keeps zeros rather than failing.
void Weapon::onCreated() {
    Item::onCreated();
    if (!known()) return;
    Damage = ItemData::lookupOr(ItemData::Damage(), ItemType, 0);
    Frequency = ItemData::lookupOr(ItemData::Frequency(), ItemType, 0.0f);
    Force = ItemData::lookupOr(ItemData::Force(), ItemType, 0.0f);
    Range = ItemData::lookupOr(ItemData::Range(), ItemType, 0.0f);
    AmmoType = ItemData::lookupOr(ItemData::AmmoType(), ItemType, AmmoType);
}
