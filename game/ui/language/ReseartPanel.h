/*
 * Declares a tip panel with four label links that its ChangeLanguage override fills.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
// Enough for the links below; the .cpp needs the full type to write the text member.
class RichTextLabel;
}

// The restart confirm tip.
class ReseartPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "ReseartPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtTitle;
    engine::Ref<engine::RichTextLabel> txtConfirm;
    engine::Ref<engine::RichTextLabel> txtCamcel;
    engine::Ref<engine::RichTextLabel> txtContent;

    void ChangeLanguage() override;
};
