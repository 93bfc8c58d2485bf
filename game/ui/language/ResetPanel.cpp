/*
 * Fills the reset tip's title, content and two buttons from the TipsReset constants, by
 * ChangeLanugue::isChinese. The code mirrors ReseartPanel.cpp field for field, so check the
 * constant prefix when copying a line between them.
 */
#include "game/ui/language/ResetPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void ResetPanel::describe(engine::ClassBuilder& b) {
    b.field("txtTitle", &ResetPanel::txtTitle);
    b.field("txtConfirm", &ResetPanel::txtConfirm);
    b.field("txtCamcel", &ResetPanel::txtCamcel);
    b.field("txtContent", &ResetPanel::txtContent);
    b.method("ChangeLanguage", &ResetPanel::ChangeLanguage);
}

void ResetPanel::ChangeLanguage() {
    using L = LanguageData;
    // One read serves all four labels, so a single call cannot mix languages.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_TipsReset_Title : L::e_TipsReset_Title;
    engine::need(*this, txtConfirm, "txtConfirm").text = chinese ? L::c_TipsReset_Confirm : L::e_TipsReset_Confirm;
    engine::need(*this, txtCamcel, "txtCamcel").text = chinese ? L::c_TipsReset_Cancel : L::e_TipsReset_Cancel;
    engine::need(*this, txtContent, "txtContent").text = chinese ? L::c_TipsReset_Content : L::e_TipsReset_Content;
}
