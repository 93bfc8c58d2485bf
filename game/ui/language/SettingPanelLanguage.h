/*
 * Declares the thirteen 3D text links that writeSettingTexts expects. Their names must equal those
 * in SettingPanelLanguageUI, because one template serves both. Text3D is included in full, not
 * forward-declared, since the template writes the text member and the .cpp includes no label
 * header itself.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text3D.h"
#include "game/ui/language/LanguagePanelBase.h"

// The headset's settings panel: titles, buttons and notes on 3D text, and the health-label button.
class SettingPanelLanguage : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "SettingPanelLanguage";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Text3D> txtSetting;
    engine::Ref<engine::Text3D> txtDIFFICULTY;
    engine::Ref<engine::Text3D> txtDifficultyEasy;
    engine::Ref<engine::Text3D> txtDiffcultyNormal;
    engine::Ref<engine::Text3D> txtDiffcultyHard;
    engine::Ref<engine::Text3D> txtSound;
    engine::Ref<engine::Text3D> txtRest;
    engine::Ref<engine::Text3D> txtRestContent;
    engine::Ref<engine::Text3D> txtRestart;
    engine::Ref<engine::Text3D> txtRestartContent;
    engine::Ref<engine::Text3D> txtHelp;
    engine::Ref<engine::Text3D> txtLanguageChagne;
    // Unlike the other twelve, this label's new text is worked out from its old one.
    engine::Ref<engine::Text3D> txtHPUI;

    void ChangeLanguage() override;
};
