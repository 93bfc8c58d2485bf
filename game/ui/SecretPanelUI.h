#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

// The privacy agreement of a first run: agreeing starts the game, refusing quits, the link
// opens the privacy page of the current language.
class SecretPanelUI : public engine::Component {
public:
    static constexpr const char* kClassName = "SecretPanelUI";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Button> btnAgree;
    engine::Ref<engine::Button> btnRejust;
    engine::Ref<engine::Button> btnLinke;
    engine::Ref<engine::SceneObject> BGPanel;
    bool colseAudio = false;

    void onStarted() override;

    void InovkeCloseAudio();
    engine::Routine CloseAudio();
    void OnClickLinke() {}

private:
    void agree();
    void refuse();
    void openLink();
};
