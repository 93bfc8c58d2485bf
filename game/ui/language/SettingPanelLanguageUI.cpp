/*
 * Changes language in three steps: the thirteen texts shared with SettingPanelLanguage, then the
 * three quality levels, then the font sizes. The shared part lives in writeSettingTexts, and the
 * level names reuse the QualityLanguagePanel constants. LanguageData, ChangeLanugue and need reach
 * this code through SettingTexts.h.
 */
#include "game/ui/language/SettingPanelLanguageUI.h"

#include "engine/core/FieldCodec.h"
#include "game/ui/language/SettingTexts.h"

void SettingPanelLanguageUI::describe(engine::ClassBuilder& b) {
    // Adds the base's entries, which a static describe does not inherit into its own.
    LanguagePanelBaseUIPro::describe(b);
    b.field("txtSetting", &SettingPanelLanguageUI::txtSetting);
    b.field("txtDIFFICULTY", &SettingPanelLanguageUI::txtDIFFICULTY);
    b.field("txtDifficultyEasy", &SettingPanelLanguageUI::txtDifficultyEasy);
    b.field("txtDiffcultyNormal", &SettingPanelLanguageUI::txtDiffcultyNormal);
    b.field("txtDiffcultyHard", &SettingPanelLanguageUI::txtDiffcultyHard);
    b.field("txtSound", &SettingPanelLanguageUI::txtSound);
    b.field("txtRest", &SettingPanelLanguageUI::txtRest);
    b.field("txtRestContent", &SettingPanelLanguageUI::txtRestContent);
    b.field("txtRestart", &SettingPanelLanguageUI::txtRestart);
    b.field("txtRestartContent", &SettingPanelLanguageUI::txtRestartContent);
    b.field("txtHelp", &SettingPanelLanguageUI::txtHelp);
    b.field("txtLanguageChagne", &SettingPanelLanguageUI::txtLanguageChagne);
    b.field("txtHPUI", &SettingPanelLanguageUI::txtHPUI);
    // The links from here on exist only in this panel, so the shared template does not touch them.
    b.field("txtLow", &SettingPanelLanguageUI::txtLow);
    b.field("txtNormal", &SettingPanelLanguageUI::txtNormal);
    b.field("txtHight", &SettingPanelLanguageUI::txtHight);
    b.field("txtTitle", &SettingPanelLanguageUI::txtTitle);
    b.method("ChangeLanguage", &SettingPanelLanguageUI::ChangeLanguage);
}

void SettingPanelLanguageUI::ChangeLanguage() {
    writeSettingTexts(*this);
    using L = LanguageData;
    // Read separately from the template's own copy, which is local to writeSettingTexts.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtLow, "txtLow").text = chinese ? L::c_QualityLanguagePanel_Low : L::e_QualityLanguagePanel_Low;
    engine::need(*this, txtNormal, "txtNormal").text =
        chinese ? L::c_QualityLanguagePanel_Normal : L::e_QualityLanguagePanel_Normal;
    engine::need(*this, txtHight, "txtHight").text =
        chinese ? L::c_QualityLanguagePanel_Hight : L::e_QualityLanguagePanel_Hight;
    // Kept last, after both the shared texts and the level names are written.
    applyFontSizes();
}
