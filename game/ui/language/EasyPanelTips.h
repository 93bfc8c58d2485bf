/*
 * A panel of four text labels that describe registers by name and ChangeLanguage rewrites
 * together.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// The three difficulty confirm tips.
class EasyPanelTips : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "EasyPanelTips";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtConfirm;
    engine::Ref<engine::RichTextLabel> txtCancel;
    engine::Ref<engine::RichTextLabel> txtContent;
    engine::Ref<engine::RichTextLabel> txtTitle;

    // Replaces whatever the labels hold, so text set from elsewhere lasts only until the next
    // call.
    void ChangeLanguage() override;
};
