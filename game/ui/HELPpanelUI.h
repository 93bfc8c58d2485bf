#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The help panel's close: the world runs at full speed again, the first run is done (the next
// launch is a returning run) and the lift's door starts to work; then the panel hides itself.
class HELPpanelUI : public engine::Component {
public:
    static constexpr const char* kClassName = "HELPpanelUI";
    static void describe(engine::ClassBuilder& b);

    static constexpr const char* kLiftObject = "Room";

    engine::Ref<engine::Button> btnConfim;

    void onStarted() override;
    void Close();
};
