/*
 * Writes the help panel's two texts by language, then has the base set the font size of the labels
 * listed in textArr.
 */
#include "game/ui/language/HELPLanguageUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void HELPLanguageUI::describe(engine::ClassBuilder& b) {
    // The base's describe registers fontSizeC, fontSizeE and textArr; without this call
    // applyFontSizes would have no registered fields to work from.
    LanguagePanelBaseUIPro::describe(b);
    b.field("txtContent", &HELPLanguageUI::txtContent);
    b.field("txtTitle", &HELPLanguageUI::txtTitle);
    b.method("ChangeLanguage", &HELPLanguageUI::ChangeLanguage);
}

void HELPLanguageUI::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtContent, "txtContent").text = chinese ? L::c_Help_CongirmContent : L::e_Help_CongirmContent;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_Help_Title : L::e_Help_Title;
    applyFontSizes();
}
