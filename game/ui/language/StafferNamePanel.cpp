/*
 * Fills the two end buttons in the current language. They have constants of their own, apart from
 * the Setting_Reset and Setting_Restart ones, so rewording the settings panel leaves these buttons
 * unchanged.
 */
#include "game/ui/language/StafferNamePanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void StafferNamePanel::describe(engine::ClassBuilder& b) {
    b.field("txtReset", &StafferNamePanel::txtReset);
    b.field("txtRestart", &StafferNamePanel::txtRestart);
    b.method("ChangeLanguage", &StafferNamePanel::ChangeLanguage);
}

void StafferNamePanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtReset, "txtReset").text =
        chinese ? L::c_StafferNamePanel_Reset : L::e_StafferNamePanel_Reset;
    engine::need(*this, txtRestart, "txtRestart").text =
        chinese ? L::c_StafferNamePanel_Restart : L::e_StafferNamePanel_Restart;
}
