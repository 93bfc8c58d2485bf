#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// A localized panel on a canvas, whose labels in textArr take a font size per language.
class LanguagePanelBaseUIPro : public LanguagePanelBase {
public:
    static void describe(engine::ClassBuilder& b);

    float fontSizeC = 0.0f;  // for Chinese, in the canvas's units
    float fontSizeE = 0.0f;  // for English
    std::vector<engine::Ref<engine::RichTextLabel>> textArr;

protected:
    // After the texts are written: every label of textArr, in order, gets the language's size.
    void applyFontSizes() const;
};
