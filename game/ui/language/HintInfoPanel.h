#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class Button;
class RichTextLabel;
}  // namespace engine

// The enemy hint's popup: its confirm button closes it and lets the world run again. Its title is
// written by the player controller with each hint.
class HintInfoPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "HintInfoPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtConfirm;
    engine::Ref<engine::RichTextLabel> txtTitle;
    engine::Ref<engine::Button> btnConfirm;

    void onStarted() override;
    void ChangeLanguage() override;

    void Close();
};
