/*
 * Declares a panel with two label links, filled by its ChangeLanguage override.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
// The links need only the name; the .cpp includes the full type.
class RichTextLabel;
}

// The end's two buttons.
class StafferNamePanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "StafferNamePanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtReset;
    engine::Ref<engine::RichTextLabel> txtRestart;

    void ChangeLanguage() override;
};
