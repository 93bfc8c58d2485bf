/*
 * Holds two font sizes, one per language, and gives the fitting one to a list of labels.
 */
#include "game/ui/language/LanguagePanelBaseUIPro.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"

void LanguagePanelBaseUIPro::describe(engine::ClassBuilder& b) {
    b.field("fontSizeC", &LanguagePanelBaseUIPro::fontSizeC);
    b.field("fontSizeE", &LanguagePanelBaseUIPro::fontSizeE);
    b.field("textArr", &LanguagePanelBaseUIPro::textArr);
}

void LanguagePanelBaseUIPro::applyFontSizes() const {
    const float size = ChangeLanugue::isChinese ? fontSizeC : fontSizeE;
    for (const engine::Ref<engine::RichTextLabel>& label : textArr) {
        // Each entry of textArr has to be linked, since it goes through need; an empty list simply
        // leaves the sizes alone.
        engine::need(*this, label, "textArr").fontSize = size;
    }
}
