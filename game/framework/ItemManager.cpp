/*
 * Keeps the player's inventory as two parallel lists, names and counts, and mirrors it in the
 * preference store under the item names. On creation a marker key decides between writing the
 * starting inventory and loading the stored one; on start the object registers with GameManager
 * and loads again. Count changes stay in memory until the inventory is saved, while credits live
 * in the store only. Development keys can save, reload or reset everything while the game runs.
 */
#include "game/framework/ItemManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"
#include "game/ui/PlayerUIBack.h"
#include "game/ui/WeaponClipUI.h"
#include "game/ui/WeaponGet.h"

namespace {

// The presence of this key, not its value, tells an installed game from a fresh one. It is also an
// ordinary inventory name, so its count is stored under it.
constexpr const char* kInstalledMarker = "Pistol";
const engine::Vec3 kReplayPosition{88.0f, 8.1f, -80.0f};

struct StartingCount {
    size_t position;
    int count;
};
// Positions refer to the itemName list, so reordering that list moves these counts to other items.
// Positions not named here start at 0.
constexpr StartingCount kStartingCounts[] = {{0, 10}, {2, 25}, {17, 30}, {18, 50}};
constexpr const char* kStartingOwnership[] = {"PistolHAS", "RifleHAS"};

int startingCountAt(size_t position) {
    for (const StartingCount& start : kStartingCounts) {
        if (start.position == position) return start.count;
    }
    return 0;
}

}  // namespace

void ItemManager::describe(engine::ClassBuilder& b) {
    b.field("itemName", &ItemManager::itemName);
    b.field("itemNum", &ItemManager::itemNum);
    b.field("IsReplay", &ItemManager::IsReplay);
    b.field("inputT2", &ItemManager::inputT2);
}

void ItemManager::onCreated() {
    // Set before anything else, so other code can reach the manager through the static link; a
    // manager created later replaces it.
    instance = this;
    if (itemName.size() != kInventorySize) {
        engine::log().error("ItemManager: the inventory holds " + std::to_string(itemName.size()) +
                            " names, not " + std::to_string(kInventorySize));
    }
    // Both lists are indexed together everywhere below, so they must be equally long even when the
    // size check has failed. Missing counts become 0 and surplus ones are dropped.
    itemNum.resize(itemName.size(), 0);
    // Overwrites whatever value the described field brought in; the store alone decides.
    IsReplay = !engine::preferences().hasKey(kInstalledMarker);
    if (IsReplay) {
        InitializeWeapon();
    } else {
        LoadInfoFun();
    }
}

void ItemManager::onStarted() {
    engine::need(*this, GameManager::Instance, "GameManager::Instance").itemManager = this;
    // Read a second time, so counts written to the store since creation are taken over.
    LoadInfoFun();
    inputT2 = engine::need(*this, GameManager::Instance, "GameManager::Instance").inputT2;
}

void ItemManager::onFrameStep() {
    if (DevelopmentKeys::keyUp(engine::Key::Digit2)) {
        SaveInfoFun();
        engine::log().info("保存数据成功！！！");
    }
    if (DevelopmentKeys::keyUp(engine::Key::Digit3)) {
        LoadInfoFun();
        engine::log().info("加载数据成功！！！");
        UpdateUI();
    }
    if (DevelopmentKeys::keyDown(engine::Key::Digit0)) {
        // The flag is acted on at the end of this same frame step: the erase empties store and
        // counts, then the block below moves the object and writes the starting inventory.
        IsReplay = true;
        deleteAllDate();
        engine::log().info("删除所有数据！！！");
    }
    if (IsReplay) {
        // This is a world position, and it is applied only on a reset during play; the fresh
        // install in onCreated does not move the object.
        object().transform().setPosition(kReplayPosition);
        InitializeWeapon();
    }
}

// The erase and every key written after it reach the file in the one transaction of the save at
// the end, so a kill at any moment leaves either the old store or the whole starting inventory.
void ItemManager::InitializeWeapon() {
    // Must come before the writes, or it would wipe them. It also restores the default difficulty,
    // which is lost with the other keys.
    EraseStore();
    engine::PreferenceStore& store = engine::preferences();
    for (size_t i = 0; i < itemNum.size(); ++i) itemNum[i] = startingCountAt(i);
    for (size_t i = 0; i < itemName.size(); ++i) {
        // The marker is held back here and written last, below.
        if (itemName[i] != kInstalledMarker) store.setInt(itemName[i], itemNum[i]);
    }
    for (const char* key : kStartingOwnership) store.setInt(key, 1);
    store.setInt("Point", 0);
    store.setInt("JungleKingHAS", 1);
    // The marker last: should the save ever be split, an install without it is a fresh install.
    store.setInt(kInstalledMarker, GetNumByName(kInstalledMarker));
    store.save();
    // Without this the frame step would erase and rewrite the store on each frame.
    IsReplay = false;
}

void ItemManager::LoadInfoFun() {
    const engine::PreferenceStore& store = engine::preferences();
    for (size_t i = 0; i < itemName.size(); ++i) {
        // A name without a stored key keeps the count it has in memory rather than dropping to 0.
        if (store.hasKey(itemName[i])) itemNum[i] = store.getInt(itemName[i]);
    }
}

void ItemManager::SaveInfoFun() {
    engine::PreferenceStore& store = engine::preferences();
    for (size_t i = 0; i < itemName.size(); ++i) store.setInt(itemName[i], itemNum[i]);
    store.save();
    engine::log().info("保存数据！");
}

// Leaves the store without the marker and all counts at 0. The frame step calls it with IsReplay
// set, so the starting inventory follows at once.
void ItemManager::deleteAllDate() {
    EraseStore();
    std::fill(itemNum.begin(), itemNum.end(), 0);
    UpdateUI();
}

// The ammunition displays are told when they are there: the game scene carries none of them yet.
void ItemManager::UpdateUI() {
    if (PlayerUIBack* screen = engine::optionalLink(PlayerUIBack::instance)) screen->UpdateWeaponStatus();
    if (WeaponClipUI* world = engine::optionalLink(WeaponClipUI::instance)) world->UpdateWeaponStatus();
}

int ItemManager::GetNumByName(std::string_view name) const {
    // An unknown name counts as 0, so the caller cannot tell it from an item that has run out.
    const std::optional<size_t> at = positionOf(name);
    return at ? itemNum[*at] : 0;
}

// Sets the count of the weapon each display currently shows, which may be two different weapons.
// The count replaces the old one instead of being added, and reaches the store only with the next
// SaveInfoFun.
void ItemManager::UpdateItemNum(int count) {
    setCount(engine::need(*this, WeaponClipUI::instance, "WeaponClipUI::instance").currentweaponName, count);
    setCount(engine::need(*this, PlayerUIBack::instance, "PlayerUIBack::instance").currentweaponName, count);
}

// Only while a player controller is linked and its weapon menu is open.
void ItemManager::LimitSelectWeapon() {
    const InputT2* player = engine::optionalLink(inputT2);
    if (!player || !InputT2::isOpenUI) return;
    const engine::PreferenceStore& store = engine::preferences();
    for (engine::Transform* child : engine::need(*player, player->weapon, "weapon").children()) {
        engine::SceneObject& model = child->object();
        // Each rack model is judged by the stored value under its object name, not by itemNum, so
        // a count changed only in memory has no effect here until it is saved. Any value other
        // than 0 leaves the model as it is.
        if (store.getInt(model.name()) != 0) continue;
        engine::need(*this, model.getComponent<engine::BoxCollider>(), "a rack model's BoxCollider").setEnabled(false);
        // The alpha of 0 goes with the disabled collider: a weapon the player has none of is
        // marked transparent as well as untouchable.
        engine::need(*this, model.getComponent<WeaponGet>(), "a rack model's WeaponGet").color.a = 0.0f;
        engine::log().info("进入程序");
    }
}

// Every erase goes through here, because deleteAll takes the difficulty with it and the default
// has to be written again.
void ItemManager::EraseStore() {
    engine::preferences().deleteAll();
    GameManager::WriteDifficultyDefault();
}

void ItemManager::AddPoint(int amount) {
    engine::PreferenceStore& store = engine::preferences();
    // Summed in 64 bits, since overflow in int is undefined. 2147483600 credits plus 100 make
    // 2147483700, which is clamped to 2147483647. A negative amount lowers the balance, and the
    // clamp does not stop at 0.
    const int64_t sum = int64_t{store.getInt("Point")} + amount;
    const int credits = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    store.setInt("Point", credits);
    GameTrace::creditsChanged(amount, credits);
}

void ItemManager::setCount(std::string_view name, int count) {
    // A name outside the inventory is ignored without a message.
    if (const std::optional<size_t> at = positionOf(name)) itemNum[*at] = count;
}

std::optional<size_t> ItemManager::positionOf(std::string_view name) const {
    // Exact match, case included; if a name occurs twice, the first position wins, for reading and
    // writing alike. The result is a valid index into itemNum because onCreated made the lists
    // equally long.
    const auto found = std::find(itemName.begin(), itemName.end(), name);
    if (found == itemName.end()) return std::nullopt;
    return static_cast<size_t>(found - itemName.begin());
}
