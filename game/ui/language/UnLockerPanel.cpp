/*
 * Fills the unlock tip's three labels from the UnLocker constants, by ChangeLanugue::isChinese.
 */
#include "game/ui/language/UnLockerPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void UnLockerPanel::describe(engine::ClassBuilder& b) {
    b.field("txtConfirm", &UnLockerPanel::txtConfirm);
    // Spelled Cancel here, while ReseartPanel and ResetPanel name their link txtCamcel; the
    // strings are per class.
    b.field("txtCancel", &UnLockerPanel::txtCancel);
    b.field("txtTipsInfo", &UnLockerPanel::txtTipsInfo);
    b.method("ChangeLanguage", &UnLockerPanel::ChangeLanguage);
}

void UnLockerPanel::ChangeLanguage() {
    using L = LanguageData;
    // Taken once, so the buttons and the tip text agree on the language within a call.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtConfirm, "txtConfirm").text = chinese ? L::c_UnLocker_Confirm : L::e_UnLocker_Confirm;
    engine::need(*this, txtCancel, "txtCancel").text = chinese ? L::c_UnLocker_Cancel : L::e_UnLocker_Cancel;
    engine::need(*this, txtTipsInfo, "txtTipsInfo").text = chinese ? L::c_UnLocker_TipsInfo : L::e_UnLocker_TipsInfo;
}
