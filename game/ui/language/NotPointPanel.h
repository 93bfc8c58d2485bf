#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// The not-enough-credits panel with its free-credit offer. It writes its texts again each time it
// is shown, so it always speaks the current language.
class NotPointPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "NotPointPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtConfirm;  // a panel without its own confirm label leaves it out
    engine::Ref<engine::RichTextLabel> txtContent;
    engine::Ref<engine::RichTextLabel> txtTitle;
    engine::Ref<engine::RichTextLabel> txtFreeCredit;
    engine::Ref<engine::RichTextLabel> txtGet;
    engine::Ref<engine::RichTextLabel> txtNumber;
    engine::Ref<engine::RichTextLabel> txtWatch;

    void onEnabled() override;
    void ChangeLanguage() override;
};
