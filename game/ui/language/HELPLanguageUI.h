#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBaseUIPro.h"

// The help panel's texts on its canvas: the title and the briefing.
class HELPLanguageUI : public LanguagePanelBaseUIPro {
public:
    static constexpr const char* kClassName = "HELPLanguageUI";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtContent;
    engine::Ref<engine::RichTextLabel> txtTitle;

    void ChangeLanguage() override;
};
