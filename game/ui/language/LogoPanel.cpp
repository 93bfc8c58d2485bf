/*
 * Writes the logo line in the current language, when the panel starts and again at each language
 * change through the base class.
 */
#include "game/ui/language/LogoPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void LogoPanel::describe(engine::ClassBuilder& b) {
    b.field("txt_logo", &LogoPanel::txt_logo);
    b.method("ChangeLanguage", &LogoPanel::ChangeLanguage);
}

void LogoPanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    // The label's old text is replaced whole, so nothing appended to it survives.
    engine::need(*this, txt_logo, "txt_logo").text = chinese ? L::c_Logo_tolvane : L::e_Logo_tolvane;
}
