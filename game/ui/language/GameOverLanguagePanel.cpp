/*
 * Writes the game-over panel's four labels in the current language, picking one of two
 * LanguageData constants for each. It needs no start-up code: the inherited onStarted subscribes
 * the panel and makes the first call.
 */
#include "game/ui/language/GameOverLanguagePanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

// The registered strings repeat the member names, and ChangeLanguage passes the same strings to
// need; a renamed label has to change in all these places.
void GameOverLanguagePanel::describe(engine::ClassBuilder& b) {
    b.field("txtTitle", &GameOverLanguagePanel::txtTitle);
    b.field("txtRestar", &GameOverLanguagePanel::txtRestar);
    b.field("txtReset", &GameOverLanguagePanel::txtReset);
    b.field("txtContent", &GameOverLanguagePanel::txtContent);
    b.method("ChangeLanguage", &GameOverLanguagePanel::ChangeLanguage);
}

void GameOverLanguagePanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtTitle, "txtTitle").text = chinese ? L::c_GameOverPanel_Title : L::e_GameOverPanel_Title;
    engine::need(*this, txtRestar, "txtRestar").text = chinese ? L::c_GameOverPanel_Restar : L::e_GameOverPanel_Restar;
    engine::need(*this, txtReset, "txtReset").text = chinese ? L::c_GameOverPanel_Reset : L::e_GameOverPanel_Reset;
    engine::need(*this, txtContent, "txtContent").text =
        chinese ? L::c_GameOverPanel_Content : L::e_GameOverPanel_Content;
}
