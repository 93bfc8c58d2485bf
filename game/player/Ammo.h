#pragma once

#include "game/framework/Item.h"

// An ammunition pickup: the item set-up only.
class Ammo : public Item {
public:
    static constexpr const char* kClassName = "Ammo";
    static void describe(engine::ClassBuilder& b) { Item::describe(b); }
};
