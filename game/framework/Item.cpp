/*
 * Makes a pickup out of an object's name. On creation the clone suffix is stripped, the name is
 * looked up in ItemData, and the table's values overwrite whatever the described fields held. A
 * name that is no item disables the component; otherwise a routine switches the box collider on
 * after a delay.
 */
#include "game/framework/Item.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr float kTakeableAfterSeconds = 1.0f;

std::string withoutCloneSuffix(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes where the last suffix was cut out, so repeated suffixes go too:
    // "Rifle(Clone)(Clone)" becomes "Rifle".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
        name.erase(at, kClone.size());
    }
    return name;
}

}  // namespace

void Item::describe(engine::ClassBuilder& b) {
    b.field("ItemType", &Item::ItemType);
    b.field("Name", &Item::Name);
    b.field("Introduce", &Item::Introduce);
    b.field("Price", &Item::Price);
    b.field("Clip", &Item::Clip);
}

void Item::onCreated() {
    // The rename must come before the lookup, which accepts exact names only. It also leaves the
    // object itself with the plain item name.
    object().setName(withoutCloneSuffix(object().name()));
    const std::optional<ItemData::ItemName> item = ItemData::parseItemName(object().name());
    if (!item) {
        engine::log().error("Item: \"" + object().name() + "\" is not an item name; the pickup is disabled");
        known_ = false;
        setEnabled(false);
        // Returning here leaves the fields unset and the routine unstarted, so the collider is not
        // switched on by this component.
        return;
    }
    known_ = true;
    ItemType = *item;
    Name = ItemData::lookupOr(ItemData::ItempublicName(), ItemType, std::string());
    Introduce = ItemData::lookupOr(ItemData::Introduce(), ItemType, std::string());
    Price = ItemData::lookupOr(ItemData::Price(), ItemType, 0);
    // Melee weapons and medicine have no clip entry and count as 1 unit; "Rockets" gets 1 from its
    // row.
    Clip = ItemData::lookupOr(ItemData::Clip(), ItemType, 1);
    startRoutine(enableColliderLater());
}

engine::Routine Item::enableColliderLater() {
    engine::Wait delay = engine::waitSeconds(kTakeableAfterSeconds);
    co_await delay;
    // The box collider, when the pickup has one.
    if (auto* collider = engine::optionalLink(object().getComponent<engine::BoxCollider>())) collider->setEnabled(true);
}
