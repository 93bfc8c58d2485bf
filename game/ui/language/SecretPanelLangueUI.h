#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBaseUIPro.h"

// The privacy panel's texts on its canvas: title, agreement, link and the two buttons.
class SecretPanelLangueUI : public LanguagePanelBaseUIPro {
public:
    static constexpr const char* kClassName = "SecretPanelLangueUI";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtRejust;
    engine::Ref<engine::RichTextLabel> txtAgree;
    engine::Ref<engine::RichTextLabel> txtTitle;
    engine::Ref<engine::RichTextLabel> txtContent;
    engine::Ref<engine::RichTextLabel> txtLink;

    void ChangeLanguage() override;
};
