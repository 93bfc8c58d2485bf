#include "game/ui/language/SecretPanelLangueUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void SecretPanelLangueUI::describe(engine::ClassBuilder& b) {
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
    txtRejust->text = chinese ? L::c_SecretPanel_txtRejust : L::e_SecretPanel_txtRejust;
    txtAgree->text = chinese ? L::c_SecretPanel_txtAgree : L::e_SecretPanel_txtAgree;
    txtTitle->text = chinese ? L::c_SecretPanel_txtTitle : L::e_SecretPanel_txtTitle;
    txtContent->text = chinese ? L::c_SecretPanel_txtContent : L::e_SecretPanel_txtContent;
    txtLink->text = chinese ? L::c_SecretPanel_txtLink : L::e_SecretPanel_txtLink;
    applyFontSizes();
}
