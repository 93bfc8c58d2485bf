/*
 * Fills the restart tip's title, content and two buttons from the TipsReseart constants.
 * ResetPanel.cpp has the same four field names but reads the TipsReset constants, so the
 * one-letter-group difference in the prefix is what keeps the two tips' wordings apart.
 */
#include "game/ui/language/ReseartPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void ReseartPanel::describe(engine::ClassBuilder& b) {
    b.field("txtTitle", &ReseartPanel::txtTitle);
    b.field("txtConfirm", &ReseartPanel::txtConfirm);
    b.field("txtCamcel", &ReseartPanel::txtCamcel);
    b.field("txtContent", &ReseartPanel::txtContent);
    b.method("ChangeLanguage", &ReseartPanel::ChangeLanguage);
}

void ReseartPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_TipsReseart_Title : L::e_TipsReseart_Title;
    engine::need(*this, txtConfirm, "txtConfirm").text = chinese ? L::c_TipsReseart_Confirm : L::e_TipsReseart_Confirm;
    // The field is spelled Camcel and the constants Cancel, so a search for one spelling does not
    // find the other.
    engine::need(*this, txtCamcel, "txtCamcel").text = chinese ? L::c_TipsReseart_Cancel : L::e_TipsReseart_Cancel;
    engine::need(*this, txtContent, "txtContent").text = chinese ? L::c_TipsReseart_Content : L::e_TipsReseart_Content;
}
