/*
 * Declares a language panel made of four links to 3D text labels, which its ChangeLanguage
 * override fills.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
// A forward declaration is enough for the links; the .cpp includes the full type to write text.
class Text3D;
}

// The headset's quality panel: its title and the three levels.
class QualityLanguagePanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "QualityLanguagePanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Text3D> txtTitle;
    engine::Ref<engine::Text3D> txtLow;
    engine::Ref<engine::Text3D> txtNormar;
    engine::Ref<engine::Text3D> txtHight;

    void ChangeLanguage() override;
};
