#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class RenderMode { ScreenSpace, WorldSpace };

// The root of a tree of UI elements. Screen-space canvases lie over the world, the higher
// sortingOrder on top; world-space ones stand in the scene and are met by rays.
class Canvas : public Component {
public:
    static constexpr const char* kClassName = "Canvas";
    static void describe(ClassBuilder& b);

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    bool screenSpace() const { return renderMode != RenderMode::WorldSpace; }
};

}  // namespace engine
