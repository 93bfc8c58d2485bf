#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

// The stock of one item as 3D text in the world, drawn late (render queue 3002).
class UINumberGet : public engine::Component {
public:
    static constexpr const char* kClassName = "UINumberGet";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kRenderQueue = 3002;

    std::string showName;  // the item
    engine::Ref<engine::Renderer> mr;

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onFrameStep() override;

private:
    void showCount() const;
};
