/*
 * Registers the canvas with the event system while it is enabled, and replaces an unknown render
 * mode on creation.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/input/TouchMode.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::describe(ClassBuilder& b) {
    b.field("renderMode", &Canvas::renderMode);
    b.field("sortingOrder", &Canvas::sortingOrder);
    b.field("touchScreenOnly", &Canvas::touchScreenOnly);
}

void Canvas::onCreated() {
    if (renderMode != RenderMode::ScreenSpace && renderMode != RenderMode::WorldSpace) {
        log().warning("canvas on \"" + object().name() + "\" has an unknown render mode " +
                      std::to_string(static_cast<int>(renderMode)) + "; using screen space");
        // Agrees with screenSpace(), which counts every value but WorldSpace as screen space.
        renderMode = RenderMode::ScreenSpace;
    }
}

// Touch mode is asked on each call, so switching it shows or hides the canvas without enabling or
// registering it again.
bool Canvas::shown() const { return activeAndEnabled() && (!touchScreenOnly || TouchMode::on()); }

void Canvas::onEnabled() { eventSystem().addCanvas(*this); }

void Canvas::onDisabled() { eventSystem().removeCanvas(*this); }

}  // namespace engine
