/*
 * Writes the quality panel's title and its three level names in the current language.
 * ChangeLanguage picks from the c_ or e_ constants by ChangeLanugue::isChinese.
 * SettingPanelLanguageUI shows the same three level constants, so a new wording for a level
 * changes both panels, while the title constant is used by this one.
 */
#include "game/ui/language/QualityLanguagePanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void QualityLanguagePanel::describe(engine::ClassBuilder& b) {
    b.field("txtTitle", &QualityLanguagePanel::txtTitle);
    b.field("txtLow", &QualityLanguagePanel::txtLow);
    b.field("txtNormar", &QualityLanguagePanel::txtNormar);
    b.field("txtHight", &QualityLanguagePanel::txtHight);
    b.method("ChangeLanguage", &QualityLanguagePanel::ChangeLanguage);
}

void QualityLanguagePanel::ChangeLanguage() {
    using L = LanguageData;
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, txtTitle, "txtTitle").text =
        chinese ? L::c_QualityLanguagePanel_Title : L::e_QualityLanguagePanel_Title;
    engine::need(*this, txtLow, "txtLow").text =
        chinese ? L::c_QualityLanguagePanel_Low : L::e_QualityLanguagePanel_Low;
    // The field is spelled Normar and its constants Normal; the string passed to need follows the
    // field, as in describe.
    engine::need(*this, txtNormar, "txtNormar").text =
        chinese ? L::c_QualityLanguagePanel_Normal : L::e_QualityLanguagePanel_Normal;
    engine::need(*this, txtHight, "txtHight").text =
        chinese ? L::c_QualityLanguagePanel_Hight : L::e_QualityLanguagePanel_Hight;
}
