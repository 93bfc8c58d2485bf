/*
 * Carries out a button's click. Pointer clicks and the "Click" method both run click(), which
 * calls the scene file's listeners before those added in code.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void Button::describe(ClassBuilder& b) {
    UIElement::describe(b);
    b.field("interactable", &Button::interactable);
    b.field("onClick", &Button::onClick);
    b.method("Click", &Button::click);
}

int Button::addClickListener(std::function<void()> listener) { return clickListeners_.add(std::move(listener)); }

bool Button::removeClickListener(int id) { return clickListeners_.remove(id); }

void Button::click() {
    if (!interactable) return;
    // A copy, since a listener may change onClick and so invalidate the loop's iterators.
    const std::vector<MethodListener> fromFile = onClick;
    for (const MethodListener& listener : fromFile) listener.invoke();
    clickListeners_.invoke(this, "click listener");
}

void Button::pointerClicked(const PointerEventData&) { click(); }

}  // namespace engine
