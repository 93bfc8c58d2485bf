/*
 * Holds the one list of texts for both settings panels, as a template over the panel type. A panel
 * qualifies by having links with these exact names to labels with a text member; no common base is
 * asked for. The label type must be complete where the template is instantiated, which the panel
 * headers ensure by including it.
 */
#pragma once

#include "engine/core/Link.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/HealthLabel.h"
#include "game/ui/language/LanguageData.h"

// The texts both settings panels show, in the like-named labels of either (3D text or canvas):
// the health label first, by its rule, then the titles, buttons and notes.
template <typename Panel>
void writeSettingTexts(Panel& p) {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    auto& hpui = engine::need(p, p.txtHPUI, "txtHPUI");
    // Reads the label's present text and writes back the result, so the outcome depends on what
    // the label showed before as well as on the language. The other labels are simply overwritten.
    hpui.text = HealthLabel::inCurrentLanguage(hpui.text);
    engine::need(p, p.txtSetting, "txtSetting").text = chinese ? L::c_Setting_SettingTitle : L::e_Setting_SettingTitle;
    engine::need(p, p.txtDIFFICULTY, "txtDIFFICULTY").text = chinese ? L::c_Setting_Dificulty : L::e_Setting_Dificulty;
    engine::need(p, p.txtDifficultyEasy, "txtDifficultyEasy").text = chinese ? L::c_Setting_Easy : L::e_Setting_Easy;
    engine::need(p, p.txtDiffcultyNormal, "txtDiffcultyNormal").text =
        chinese ? L::c_Setting_Normal : L::e_Setting_Normal;
    engine::need(p, p.txtDiffcultyHard, "txtDiffcultyHard").text = chinese ? L::c_Setting_HARD : L::e_Setting_HARD;
    // The English constant is spelled e_Seeting_Sound, so a search for e_Setting_ misses it.
    engine::need(p, p.txtSound, "txtSound").text = chinese ? L::c_Setting_Sound : L::e_Seeting_Sound;
    engine::need(p, p.txtRest, "txtRest").text = chinese ? L::c_Setting_Reset : L::e_Setting_Reset;
    engine::need(p, p.txtRestContent, "txtRestContent").text =
        chinese ? L::c_Setting_ResetContent : L::e_Setting_ResetContent;
    engine::need(p, p.txtRestart, "txtRestart").text = chinese ? L::c_Setting_Restart : L::e_Setting_Restart;
    engine::need(p, p.txtRestartContent, "txtRestartContent").text =
        chinese ? L::c_Setting_RestartCountent : L::e_Setting_RestartCountent;
    engine::need(p, p.txtHelp, "txtHelp").text = chinese ? L::c_Setting_Help : L::e_Setting_Help;
    engine::need(p, p.txtLanguageChagne, "txtLanguageChagne").text =
        chinese ? L::c_Setting_ChangeLanguage : L::e_Setting_ChangeLanguage;
}
