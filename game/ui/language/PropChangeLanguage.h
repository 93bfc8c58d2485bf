/*
 * Declares a panel that holds one label link per item and rewrites them all through a single
 * override. The links are public, and describe hands pointers to them to the class builder.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBaseUIPro.h"

// The weapon menu's item names. Its font sizes stay as the scene sets them.
class PropChangeLanguage : public LanguagePanelBaseUIPro {
public:
    // Spelled like the class, but a separate string: renaming the class does not change it.
    static constexpr const char* kClassName = "PropChangeLanguage";
    // Static, so a call through the base class would reach the base's version and miss the links
    // below.
    static void describe(engine::ClassBuilder& b);

    // RichTextLabel has no forward declaration in this header, so the name has to arrive through
    // the includes above; the .cpp includes the full type because it writes the text member.
    engine::Ref<engine::RichTextLabel> txtMedicine10;
    engine::Ref<engine::RichTextLabel> txtMedicine20;
    engine::Ref<engine::RichTextLabel> txtMedicine30;
    engine::Ref<engine::RichTextLabel> txtMedicine50;
    engine::Ref<engine::RichTextLabel> txtMedicine80;
    engine::Ref<engine::RichTextLabel> txtPistol;
    engine::Ref<engine::RichTextLabel> txtGrenade;
    engine::Ref<engine::RichTextLabel> txtRifle;
    engine::Ref<engine::RichTextLabel> txtShotgun;
    engine::Ref<engine::RichTextLabel> txtLightMachineGun;
    engine::Ref<engine::RichTextLabel> txSniperRifle;
    engine::Ref<engine::RichTextLabel> txtTaseKing;
    engine::Ref<engine::RichTextLabel> txtMachineGun;
    engine::Ref<engine::RichTextLabel> txtMultipleMachineGun;
    engine::Ref<engine::RichTextLabel> txtRocketLuncher;
    engine::Ref<engine::RichTextLabel> txtJungleKing;
    engine::Ref<engine::RichTextLabel> txtKUKRI;
    engine::Ref<engine::RichTextLabel> txtRTAK2;
    engine::Ref<engine::RichTextLabel> txtTacticalAXE;
    engine::Ref<engine::RichTextLabel> txtSupply2_S;
    engine::Ref<engine::RichTextLabel> txtSupply3_M;
    engine::Ref<engine::RichTextLabel> txtSupply1_L;
    engine::Ref<engine::RichTextLabel> txtSupply4_ShotGun;
    engine::Ref<engine::RichTextLabel> txtRockets;
    engine::Ref<engine::RichTextLabel> txtTeserBatterys;

    void ChangeLanguage() override;
};
