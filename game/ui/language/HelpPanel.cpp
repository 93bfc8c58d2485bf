/*
 * Writes the help panel's title and briefing in the current language, at start and at each change.
 * It uses the same LanguageData texts as HELPLanguageUI, but sets no font sizes.
 */
#include "game/ui/language/HelpPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void HelpPanel::describe(engine::ClassBuilder& b) {
    b.field("txtConfirmContent", &HelpPanel::txtConfirmContent);
    b.field("txtTitle", &HelpPanel::txtTitle);
    b.method("ChangeLanguage", &HelpPanel::ChangeLanguage);
}

void HelpPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    // Editing this pair of constants changes the briefing in both help panels.
    engine::need(*this, txtConfirmContent, "txtConfirmContent").text =
        chinese ? L::c_Help_CongirmContent : L::e_Help_CongirmContent;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_Help_Title : L::e_Help_Title;
}
