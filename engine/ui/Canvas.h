#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class RenderMode { ScreenSpace, WorldSpace };

// The root of a tree of UI elements. Screen-space canvases lie over the world, the higher
// sortingOrder on top; world-space ones stand in the scene and are met by rays. A canvas made
// for touch screens is shown, and met by pointers, only in touch mode; its objects live either way.
class Canvas : public Component {
public:
    static constexpr const char* kClassName = "Canvas";
    static void describe(ClassBuilder& b);

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    bool touchScreenOnly = false;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

    bool screenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Enabled on an active object, and made for this kind of screen.
    bool shown() const;
};

}  // namespace engine
