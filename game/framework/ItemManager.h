#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputT2;

// The inventory: item counts by position, mirrored from the preference store; writes the starting
// inventory on a fresh install and on a reset. The key "Pistol" marks an installed game.
class ItemManager : public engine::Component {
public:
    static constexpr const char* kClassName = "ItemManager";
    static void describe(engine::ClassBuilder& b);

    static constexpr size_t kInventorySize = 26;

    static inline engine::Ref<ItemManager> instance;

    std::vector<std::string> itemName;
    std::vector<int> itemNum;
    bool IsReplay = false;  // a reset to the starting inventory is pending
    engine::Ref<InputT2> inputT2;

    void onCreated() override;
    void onStarted() override;
    void onFrameStep() override;

    // Erases the store and writes the starting inventory, all of it in one save.
    void InitializeWeapon();
    void LoadInfoFun();
    void SaveInfoFun();
    void deleteAllDate();
    void UpdateUI();
    int GetNumByName(std::string_view name) const;
    void UpdateItemNum(int count);
    void LimitSelectWeapon();

    // Erases every stored preference; the difficulty default is written again at once, so nothing
    // read afterwards finds the difficulty missing.
    static void EraseStore();
    // Adds to the player's credits, held within the range of the stored int.
    static void AddPoint(int amount);

private:
    void setCount(std::string_view name, int count);
    // The first position holding that name.
    std::optional<size_t> positionOf(std::string_view name) const;
};
