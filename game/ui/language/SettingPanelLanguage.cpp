/*
 * Hands its language change to writeSettingTexts, which finds the labels by member name. This
 * class therefore adds only the links and their registration.
 */
#include "game/ui/language/SettingPanelLanguage.h"

#include "engine/core/FieldCodec.h"
#include "game/ui/language/SettingTexts.h"

void SettingPanelLanguage::describe(engine::ClassBuilder& b) {
    b.field("txtSetting", &SettingPanelLanguage::txtSetting);
    b.field("txtDIFFICULTY", &SettingPanelLanguage::txtDIFFICULTY);
    b.field("txtDifficultyEasy", &SettingPanelLanguage::txtDifficultyEasy);
    b.field("txtDiffcultyNormal", &SettingPanelLanguage::txtDiffcultyNormal);
    b.field("txtDiffcultyHard", &SettingPanelLanguage::txtDiffcultyHard);
    b.field("txtSound", &SettingPanelLanguage::txtSound);
    b.field("txtRest", &SettingPanelLanguage::txtRest);
    b.field("txtRestContent", &SettingPanelLanguage::txtRestContent);
    b.field("txtRestart", &SettingPanelLanguage::txtRestart);
    b.field("txtRestartContent", &SettingPanelLanguage::txtRestartContent);
    b.field("txtHelp", &SettingPanelLanguage::txtHelp);
    b.field("txtLanguageChagne", &SettingPanelLanguage::txtLanguageChagne);
    b.field("txtHPUI", &SettingPanelLanguage::txtHPUI);
    b.method("ChangeLanguage", &SettingPanelLanguage::ChangeLanguage);
}

void SettingPanelLanguage::ChangeLanguage() {
    // The template is instantiated here for 3D text labels. It uses the members by name, so
    // renaming or removing a link breaks this call at compile time, but the name strings in
    // describe and in the template are not checked.
    writeSettingTexts(*this);
}
