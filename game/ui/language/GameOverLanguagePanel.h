/*
 * Four label references and one override; subscribing to language changes and unsubscribing are
 * left to the base class.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
}

// The game-over panel: title, note and the two ways on.
class GameOverLanguagePanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "GameOverLanguagePanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtTitle;
    engine::Ref<engine::RichTextLabel> txtRestar;
    engine::Ref<engine::RichTextLabel> txtReset;
    engine::Ref<engine::RichTextLabel> txtContent;

    // Depends only on the language flag and the constants, so it can be called again at any time
    // with the same result.
    void ChangeLanguage() override;
};
