/*
 * Runs a popup with a localized confirm button; a click plays a sound, hides the popup and
 * restores normal time.
 */
#include "game/ui/language/HintInfoPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MusicMgr.h"
#include "game/ui/language/LanguageData.h"

void HintInfoPanel::describe(engine::ClassBuilder& b) {
    b.field("txtConfirm", &HintInfoPanel::txtConfirm);
    b.field("txtTitle", &HintInfoPanel::txtTitle);
    b.field("btnConfirm", &HintInfoPanel::btnConfirm);
    b.method("ChangeLanguage", &HintInfoPanel::ChangeLanguage);
}

void HintInfoPanel::onStarted() {
    // The base call subscribes to language changes and writes the first text; leaving it out would
    // lose both.
    LanguagePanelBase::onStarted();
    const engine::Ref<HintInfoPanel> self = *this;
    engine::need(*this, btnConfirm, "btnConfirm").addClickListener([self] { self->Close(); });
}

void HintInfoPanel::ChangeLanguage() {
    engine::need(*this, txtConfirm, "txtConfirm").text =
        ChangeLanugue::isChinese ? LanguageData::c_HintInfoPanel_Confirm : LanguageData::e_HintInfoPanel_Confirm;
}

void HintInfoPanel::Close() {
    MusicMgr::instance().PlaySound("Source/Botton", false);
    // Hides the object without destroying it, so its language subscription and click listener stay
    // for the next showing.
    object().setActive(false);
    // Sets the scale to exactly 1, whatever it was before the popup opened.
    engine::time().setScale(1.0f);
}
