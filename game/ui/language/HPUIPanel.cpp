/*
 * Labels a button with the action it performs, chosen by both the language flag and the stored
 * "HPUI" setting.
 */
#include "game/ui/language/HPUIPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/data/Data.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void HPUIPanel::describe(engine::ClassBuilder& b) {
    b.field("txtUIChange", &HPUIPanel::txtUIChange);
    b.method("ChangeLanguage", &HPUIPanel::ChangeLanguage);
}

void HPUIPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    const bool shown = engine::preferences().getInt("HPUI") == 1;
    const std::string& off = chinese ? L::c_Setting_HPUI_Off : L::e_Setting_HPUI_Off;
    const std::string& on = chinese ? L::c_Setting_HPUI_ON : L::e_Setting_HPUI_ON;
    // The text is the opposite of the state: a stored 1 in English gives e_Setting_HPUI_Off, and a
    // value other than 1 gives the ON text.
    engine::need(*this, txtUIChange, "txtUIChange").text = shown ? off : on;
}
