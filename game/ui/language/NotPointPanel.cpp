/*
 * Writes the panel's labels in the current language on three occasions: at start, at each language
 * change and each time the panel is enabled. All three lead to the same ChangeLanguage, which only
 * overwrites text, so running it twice in a row is harmless.
 */
#include "game/ui/language/NotPointPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void NotPointPanel::describe(engine::ClassBuilder& b) {
    b.field("txtConfirm", &NotPointPanel::txtConfirm);
    b.field("txtContent", &NotPointPanel::txtContent);
    b.field("txtTitle", &NotPointPanel::txtTitle);
    b.field("txtFreeCredit", &NotPointPanel::txtFreeCredit);
    b.field("txtGet", &NotPointPanel::txtGet);
    b.field("txtNumber", &NotPointPanel::txtNumber);
    b.field("txtWatch", &NotPointPanel::txtWatch);
    b.method("ChangeLanguage", &NotPointPanel::ChangeLanguage);
}

// Comes on top of the base's subscription and does not replace it; a visible panel still follows a
// language change through the event.
void NotPointPanel::onEnabled() { ChangeLanguage(); }

void NotPointPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    // The one label a panel may leave out.
    if (engine::RichTextLabel* confirm = engine::optionalLink(txtConfirm)) {
        // With no confirm label linked, optionalLink gives null and only this write is skipped;
        // the other six labels are still filled.
        confirm->text = chinese ? L::c_NotPointPanel_Confirm : L::e_NotPointPanel_Confirm;
    }
    engine::need(*this, txtContent, "txtContent").text = chinese ? L::c_NotPointPanel_Content : L::e_NotPointPanel_Content;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_NotPointPanel_Title : L::e_NotPointPanel_Title;
    // The free-credit offer's four labels take their texts from the ADS group of constants, and
    // they are required even where the confirm label is absent.
    engine::need(*this, txtFreeCredit, "txtFreeCredit").text =
        chinese ? L::c_NotPointPanel_ADS_Free : L::e_NotPointPanel_ADS_Free;
    engine::need(*this, txtGet, "txtGet").text = chinese ? L::c_NotPointPanel_ADS_Get : L::e_NotPointPanel_ADS_Get;
    engine::need(*this, txtNumber, "txtNumber").text =
        chinese ? L::c_NotPointPanel_ADS_Number : L::e_NotPointPanel_ADS_Number;
    engine::need(*this, txtWatch, "txtWatch").text = chinese ? L::c_NotPointPanel_ADS_Watch : L::e_NotPointPanel_ADS_Watch;
}
