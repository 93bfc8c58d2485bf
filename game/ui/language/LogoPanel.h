/*
 * One label and the override that fills it; the base class decides when that override runs.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// The maker's line before the title.
class LogoPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "LogoPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txt_logo;

    void ChangeLanguage() override;
};
