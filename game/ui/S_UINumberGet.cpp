/*
 * Shows one item's stored count by reading the store again on every frame, so a purchase or a use
 * appears without any notice being sent.
 */
#include "game/ui/S_UINumberGet.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"

void S_UINumberGet::describe(engine::ClassBuilder& b) {
    b.field("showName", &S_UINumberGet::showName);
    b.field("image", &S_UINumberGet::image);
    b.field("noPropAlpha", &S_UINumberGet::noPropAlpha);
}

void S_UINumberGet::onCreated() { number = object().getComponent<engine::RichTextLabel>(); }

// Fills the label when the object is enabled, without waiting for a frame step.
void S_UINumberGet::onEnabled() { showCount(); }

void S_UINumberGet::onFrameStep() {
    showCount();
    engine::UIImage& shown = engine::need(*this, image, "image");
    const float alpha = engine::preferences().getInt(showName) > 0 ? 1.0f : noPropAlpha;
    // Only the alpha is written, and only when it differs, so the image keeps its own tint.
    if (shown.color.a != alpha) shown.color.a = alpha;
}

void S_UINumberGet::showCount() const {
    engine::need(*this, number, "its RichTextLabel").text = engine::numberText(engine::preferences().getInt(showName));
}
