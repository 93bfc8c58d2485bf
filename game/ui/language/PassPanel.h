#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class RichTextLabel;
class UIImage;
class VideoPlayer;
}  // namespace engine

// The trailer's skip hint, whose backing shows only while the trailer plays.
class PassPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "PassPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> txtPass;
    engine::Ref<engine::UIImage> imgBack;
    engine::Ref<engine::VideoPlayer> videoObj;

    void onFrameStep() override;
    void ChangeLanguage() override;
};
