#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/PropBasePanel.h"

namespace engine {
class RichTextLabel;
}

class HPController;

// A slot of the weapon menu for medicine or another consumable. A medicine slot heals on a double
// press; a single press (and any press on another consumable) opens the unlock tip that buys more.
class MedicineUI : public PropBasePanel {
public:
    static constexpr const char* kClassName = "MedicineUI";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kDoublePressSeconds = 0.8f;  // real time, so it runs while the world stands still
    static constexpr int kHealthPerUnit = 50;

    int _recoverHp = 0;  // healing units of one use
    engine::Ref<HPController> pLayerhPController;
    int num = 0;  // the count as last read from the store
    engine::Ref<engine::RichTextLabel> txtNum;
    engine::Ref<engine::RichTextLabel> txtHpPanel;  // the player's health, when the scene shows it here
    engine::RoutineHandle c1;                        // the single press waiting for a second one
    int pressIndex = 0;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void EnterAction(const engine::PointerEventData& data) override;

    // Uses one unit of the slot's item, counted in the store at that moment.
    void RecoverHp();
    // Opens the unlock tip when the slot's item is for sale.
    void OnClickEvent();
    void DoubleClickEvent();

private:
    void press();
    engine::Routine singlePress();
    void showCount();
};
