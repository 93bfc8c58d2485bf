#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class Image;
class UIImage;
}  // namespace engine

// The touch map's picture. Its four floor pictures (by floor and language) are loaded when it
// starts; the language changes nothing here yet.
class MapUIChange : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "MapUIChange";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::UIImage> imgMap;
    engine::Ref<engine::Image> Map1E;
    engine::Ref<engine::Image> Map1C;
    engine::Ref<engine::Image> Map2E;
    engine::Ref<engine::Image> Map2C;

    void onStarted() override;
    void ChangeLanguage() override {}
};
