#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class Text3D;
}

// The headset's health-label button: it names the action, from the stored "HPUI" setting (1: the
// labels are shown, so the button hides them).
class HPUIPanel : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "HPUIPanel";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Text3D> txtUIChange;

    void ChangeLanguage() override;
};
