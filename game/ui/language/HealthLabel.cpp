/*
 * Translates a health label by recognising its present text, so the state need not be passed in.
 */
#include "game/ui/language/HealthLabel.h"

#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

std::string HealthLabel::inCurrentLanguage(const std::string& shown) {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    // The match is exact, spaces included, and tests both languages because the text may already
    // be in the current one.
    if (shown == L::e_Setting_HPUI_Off || shown == L::c_Setting_HPUI_Off) {
        return chinese ? L::c_Setting_HPUI_Off : L::e_Setting_HPUI_Off;
    }
    if (shown == L::e_Setting_HPUI_ON || shown == L::c_Setting_HPUI_ON) {
        return chinese ? L::c_Setting_HPUI_ON : L::e_Setting_HPUI_ON;
    }
    return shown;
}
