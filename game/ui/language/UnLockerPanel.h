/*
 * Declares a tip panel with three label links, filled by its ChangeLanguage override.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
// Enough for the links; writing their text needs the full type, included in the .cpp.
class RichTextLabel;
}

// The unlock tip's buttons and title.
class UnLockerPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "UnLockerPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtConfirm;
    engine::Ref<engine::RichTextLabel> txtCancel;
    engine::Ref<engine::RichTextLabel> txtTipsInfo;

    void ChangeLanguage() override;
};
