/*
 * Keeps a 3D text equal to the integer stored in the preferences under showName. It reads the
 * value again in every frame step, so a changed stock appears without a notification.
 */
#include "game/ui/UINumberGet.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text3D.h"

void UINumberGet::describe(engine::ClassBuilder& b) { b.field("showName", &UINumberGet::showName); }

void UINumberGet::onCreated() { mr = object().getComponent<engine::Renderer>(); }

// Fills the text on enabling, so it does not wait for the next frame step with an old number.
void UINumberGet::onEnabled() { showCount(); }

void UINumberGet::onStarted() { engine::need(*this, mr, "its Renderer").material().renderQueue = kRenderQueue; }

void UINumberGet::onFrameStep() { showCount(); }

void UINumberGet::showCount() const {
    engine::need(*this, object().getComponent<engine::Text3D>(), "its Text3D").text =
        engine::numberText(engine::preferences().getInt(showName));
}
