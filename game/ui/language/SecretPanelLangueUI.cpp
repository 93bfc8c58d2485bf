/*
 * Writes the same five privacy texts as SecretPanel, from the same constants, but into canvas
 * labels, so a new wording reaches both panels. There is no render queue work here; instead
 * ChangeLanguage ends by applying the font sizes of its base.
 */
#include "game/ui/language/SecretPanelLangueUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void SecretPanelLangueUI::describe(engine::ClassBuilder& b) {
    // The base's describe is static and has to be called by name, or its entries would be left out
    // of this class.
    LanguagePanelBaseUIPro::describe(b);
    b.field("txtRejust", &SecretPanelLangueUI::txtRejust);
    b.field("txtAgree", &SecretPanelLangueUI::txtAgree);
    b.field("txtTitle", &SecretPanelLangueUI::txtTitle);
    b.field("txtContent", &SecretPanelLangueUI::txtContent);
    b.field("txtLink", &SecretPanelLangueUI::txtLink);
    b.method("ChangeLanguage", &SecretPanelLangueUI::ChangeLanguage);
}

void SecretPanelLangueUI::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtRejust, "txtRejust").text =
        chinese ? L::c_SecretPanel_txtRejust : L::e_SecretPanel_txtRejust;
    engine::need(*this, txtAgree, "txtAgree").text = chinese ? L::c_SecretPanel_txtAgree : L::e_SecretPanel_txtAgree;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_SecretPanel_txtTitle : L::e_SecretPanel_txtTitle;
    engine::need(*this, txtContent, "txtContent").text =
        chinese ? L::c_SecretPanel_txtContent : L::e_SecretPanel_txtContent;
    engine::need(*this, txtLink, "txtLink").text = chinese ? L::c_SecretPanel_txtLink : L::e_SecretPanel_txtLink;
    // Inherited, and called after all five texts are in place, so the sizes are applied on every
    // language change.
    applyFontSizes();
}
