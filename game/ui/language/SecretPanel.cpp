/*
 * Keeps five renderers at a fixed render queue and fills five 3D texts in the current language.
 * The two jobs use separate sets of links: the txt links carry the wording, while content1, Linker
 * and the text links carry the drawing order. The queue is set on creation and again on each frame
 * step; the wording changes only when ChangeLanguage runs.
 */
#include "game/ui/language/SecretPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void SecretPanel::describe(engine::ClassBuilder& b) {
    b.field("txtRejust", &SecretPanel::txtRejust);
    b.field("txtAgree", &SecretPanel::txtAgree);
    b.field("txtTitle", &SecretPanel::txtTitle);
    b.field("txtContent", &SecretPanel::txtContent);
    b.field("txtLink", &SecretPanel::txtLink);
    // From here on the links are renderers, not texts. Names such as textRejust and txtRejust
    // differ by one letter but have different types.
    b.field("content1", &SecretPanel::content1);
    b.field("Linker", &SecretPanel::Linker);
    b.field("textRejust", &SecretPanel::textRejust);
    b.field("textAgree", &SecretPanel::textAgree);
    b.field("textTitle", &SecretPanel::textTitle);
    b.method("ChangeLanguage", &SecretPanel::ChangeLanguage);
}

void SecretPanel::onCreated() { drawOnTop(); }

// Repeating the assignment means that a queue value set elsewhere, or a material swapped on a
// renderer, is put right at the next step.
void SecretPanel::onFrameStep() { drawOnTop(); }

// Needs all five renderer links, already at creation, since onCreated calls it too.
void SecretPanel::drawOnTop() {
    engine::need(*this, content1, "content1").material().renderQueue = kTextRenderQueue;
    engine::need(*this, Linker, "Linker").material().renderQueue = kTextRenderQueue;
    engine::need(*this, textRejust, "textRejust").material().renderQueue = kTextRenderQueue;
    engine::need(*this, textAgree, "textAgree").material().renderQueue = kTextRenderQueue;
    engine::need(*this, textTitle, "textTitle").material().renderQueue = kTextRenderQueue;
}

void SecretPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtRejust, "txtRejust").text = chinese ? L::c_SecretPanel_txtRejust : L::e_SecretPanel_txtRejust;
    engine::need(*this, txtAgree, "txtAgree").text = chinese ? L::c_SecretPanel_txtAgree : L::e_SecretPanel_txtAgree;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_SecretPanel_txtTitle : L::e_SecretPanel_txtTitle;
    engine::need(*this, txtContent, "txtContent").text =
        chinese ? L::c_SecretPanel_txtContent : L::e_SecretPanel_txtContent;
    engine::need(*this, txtLink, "txtLink").text = chinese ? L::c_SecretPanel_txtLink : L::e_SecretPanel_txtLink;
}
