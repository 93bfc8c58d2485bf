/*
 * Exposes the raycast flag and makes sure the object has a rect.
 */
#include "engine/ui/UIElement.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

void UIElement::describe(ClassBuilder& b) { b.field("raycastTarget", &UIElement::raycastTarget); }

void UIElement::onCreated() {
    // An existing rect is kept, so elements on one object share it.
    if (!rect()) object().addComponent<UIRect>();
}

UIRect* UIElement::rect() const { return getComponent<UIRect>(); }

}  // namespace engine
