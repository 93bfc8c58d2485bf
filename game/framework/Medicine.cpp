#include "game/framework/Medicine.h"

#include "engine/core/FieldCodec.h"

void Medicine::describe(engine::ClassBuilder& b) {
    Item::describe(b);
    b.field("Recover", &Medicine::Recover);
}

// The base class sets itself up first, since known() and ItemType decide the lookup; a known type
// without an entry heals 0.
void Medicine::onCreated() {
    Item::onCreated();
    if (known()) Recover = ItemData::lookupOr(ItemData::Recover(), ItemType, 0);
}
