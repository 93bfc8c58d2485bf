#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RichTextLabel.h"
#include "game/ui/language/LanguagePanelBaseUIPro.h"

// The settings panel on its canvas: titles, buttons, notes, the quality levels and the health-label
// button. Its title label keeps what the scene gives it.
class SettingPanelLanguageUI : public LanguagePanelBaseUIPro {
public:
    static constexpr const char* kClassName = "SettingPanelLanguageUI";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtSetting;
    engine::Ref<engine::RichTextLabel> txtDIFFICULTY;
    engine::Ref<engine::RichTextLabel> txtDifficultyEasy;
    engine::Ref<engine::RichTextLabel> txtDiffcultyNormal;
    engine::Ref<engine::RichTextLabel> txtDiffcultyHard;
    engine::Ref<engine::RichTextLabel> txtSound;
    engine::Ref<engine::RichTextLabel> txtRest;
    engine::Ref<engine::RichTextLabel> txtRestContent;
    engine::Ref<engine::RichTextLabel> txtRestart;
    engine::Ref<engine::RichTextLabel> txtRestartContent;
    engine::Ref<engine::RichTextLabel> txtHelp;
    engine::Ref<engine::RichTextLabel> txtLanguageChagne;
    engine::Ref<engine::RichTextLabel> txtHPUI;
    engine::Ref<engine::RichTextLabel> txtLow;
    engine::Ref<engine::RichTextLabel> txtNormal;
    engine::Ref<engine::RichTextLabel> txtHight;
    engine::Ref<engine::RichTextLabel> txtTitle;

    void ChangeLanguage() override;
};
