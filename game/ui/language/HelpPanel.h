/*
 * Two label references filled by one override, which the base class calls when the language may
 * have changed.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// The help panel's title and briefing.
class HelpPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "HelpPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtConfirmContent;
    engine::Ref<engine::RichTextLabel> txtTitle;

    void ChangeLanguage() override;
};
