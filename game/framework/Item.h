#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/ItemData.h"

// A pickup: the item its object is named after, with the item table's name, text, price and
// units. It can be taken 1 s after it appears (its box collider comes on then).
class Item : public engine::Component {
public:
    static constexpr const char* kClassName = "Item";
    static void describe(engine::ClassBuilder& b);

    ItemData::ItemName ItemType = ItemData::ItemName::Pistol;
    std::string Name;
    std::string Introduce;
    int Price = 0;
    int Clip = 1;

    void onCreated() override;

protected:
    // False when the object's name is not an item name; the item is then disabled.
    bool known() const { return known_; }

private:
    engine::Routine enableColliderLater();

    bool known_ = false;
};
