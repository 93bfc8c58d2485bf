#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class Renderer;
class Text3D;
}  // namespace engine

// The headset's privacy panel on 3D text. Its five texts draw over the rest of the world: their
// renderers keep a late render queue, set when created and in every frame.
class SecretPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "SecretPanel";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kTextRenderQueue = 4010;

    engine::Ref<engine::Text3D> txtRejust;
    engine::Ref<engine::Text3D> txtAgree;
    engine::Ref<engine::Text3D> txtTitle;
    engine::Ref<engine::Text3D> txtContent;
    engine::Ref<engine::Text3D> txtLink;
    engine::Ref<engine::Renderer> content1;
    engine::Ref<engine::Renderer> Linker;
    engine::Ref<engine::Renderer> textRejust;
    engine::Ref<engine::Renderer> textAgree;
    engine::Ref<engine::Renderer> textTitle;

    void onCreated() override;
    void onFrameStep() override;
    void ChangeLanguage() override;

private:
    void drawOnTop();
};
