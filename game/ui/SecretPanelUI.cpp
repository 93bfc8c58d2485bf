/*
 * Handles the three choices of the agreement panel, each guarded by InputT2::isPressL and answered
 * with a click sound. Agreeing sets the world running, shows BGPanel and hides this panel. Both
 * agreeing and opening the link raise InputT2::isOpenAudio for 0.4 seconds, but they end it
 * differently: one through a delayed call, the other through a routine.
 */
#include "game/ui/SecretPanelUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MusicMgr.h"
#include "game/player/InputT2.h"
#include "game/ui/language/LanguageData.h"

void SecretPanelUI::describe(engine::ClassBuilder& b) {
    b.field("btnAgree", &SecretPanelUI::btnAgree);
    b.field("btnRejust", &SecretPanelUI::btnRejust);
    b.field("btnLinke", &SecretPanelUI::btnLinke);
    b.field("BGPanel", &SecretPanelUI::BGPanel);
    b.field("colseAudio", &SecretPanelUI::colseAudio);
    b.method("InovkeCloseAudio", &SecretPanelUI::InovkeCloseAudio);
    b.method("OnClickLinke", &SecretPanelUI::OnClickLinke);
    b.routine("CloseAudio", &SecretPanelUI::CloseAudio);
}

void SecretPanelUI::onStarted() {
    const engine::Ref<SecretPanelUI> self = *this;
    engine::need(*this, btnAgree, "btnAgree").addClickListener([self] { self->agree(); });
    engine::need(*this, btnRejust, "btnRejust").addClickListener([self] { self->refuse(); });
    engine::need(*this, btnLinke, "btnLinke").addClickListener([self] { self->openLink(); });
}

void SecretPanelUI::agree() {
    // While isPressL is set the click is dropped whole, without even a sound.
    if (InputT2::isPressL) return;
    MusicMgr::instance().PlaySound("Source/Botton", false);
    engine::time().setScale(1.0f);
    InputT2::isOpenAudio = true;
    engine::need(*this, BGPanel, "BGPanel").setActive(true);
    // The text is the name under which describe registers the method, so the two must change
    // together.
    callLater("InovkeCloseAudio", 0.4f);
    object().setActive(false);
}

void SecretPanelUI::refuse() {
    if (InputT2::isPressL) return;
    MusicMgr::instance().PlaySound("Source/Botton", false);
    engine::quitApplication();
}

void SecretPanelUI::openLink() {
    if (InputT2::isPressL) return;
    MusicMgr::instance().PlaySound("Source/Botton", false);
    // The routine starts before the page opens, so isOpenAudio is handled whatever the language.
    startRoutine(CloseAudio());
    engine::device().openWebAddress(ChangeLanugue::isChinese ? LanguageData::c_SecretPanel_txtLinkRead
                                                              : LanguageData::e_SecretPanel_txtLinkRead);
}

// Agreeing ends with the value of colseAudio, false by default, so a scene can leave isOpenAudio
// on.
void SecretPanelUI::InovkeCloseAudio() { InputT2::isOpenAudio = colseAudio; }

engine::Routine SecretPanelUI::CloseAudio() {
    InputT2::isOpenAudio = true;
    // Real seconds, so the wait also ends while the world's time is stopped.
    engine::Wait wait = engine::waitUnscaledSeconds(0.4f);
    co_await wait;
    InputT2::isOpenAudio = false;
}
