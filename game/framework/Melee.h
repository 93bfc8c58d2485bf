/*
 * Adds only a class name to Item: description and creation both pass straight through.
 */
#pragma once

#include "game/framework/Item.h"

// A melee weapon pickup.
class Melee : public Item {
public:
    static constexpr const char* kClassName = "Melee";
    static void describe(engine::ClassBuilder& b) { Item::describe(b); }

    void onCreated() override { Item::onCreated(); }
};
