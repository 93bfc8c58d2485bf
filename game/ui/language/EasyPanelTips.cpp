/*
 * Fills the four labels of a confirm tip from LanguageData's English and Chinese pairs. The base
 * class calls ChangeLanguage at start and at each language change, so the panel stores no language
 * of its own.
 */
#include "game/ui/language/EasyPanelTips.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void EasyPanelTips::describe(engine::ClassBuilder& b) {
    b.field("txtConfirm", &EasyPanelTips::txtConfirm);
    b.field("txtCancel", &EasyPanelTips::txtCancel);
    b.field("txtContent", &EasyPanelTips::txtContent);
    b.field("txtTitle", &EasyPanelTips::txtTitle);
    b.method("ChangeLanguage", &EasyPanelTips::ChangeLanguage);
}

void EasyPanelTips::ChangeLanguage() {
    using L = LanguageData;
    // The flag is read once into a local, so the four labels written in one pass come out in the
    // same language.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtConfirm, "txtConfirm").text =
        chinese ? L::c_EasyTipsPanel_Confirm : L::e_EasyTipsPanel_Confirm;
    engine::need(*this, txtCancel, "txtCancel").text = chinese ? L::c_EasyTipsPanel_Cancel : L::e_EasyTipsPanel_Cancel;
    engine::need(*this, txtContent, "txtContent").text =
        chinese ? L::c_EasyTipsPanel_Content : L::e_EasyTipsPanel_Content;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_EasyTipsPanel_Title : L::e_EasyTipsPanel_Title;
}
