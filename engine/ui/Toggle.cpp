/*
 * Holds an on/off value that a click flips through toggle and code sets through setIsOn. A real
 * change goes first to the group, then to the listeners, so the other toggles are already off when
 * this one reports that it is on.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::describe(ClassBuilder& b) {
    UIElement::describe(b);
    b.field("interactable", &Toggle::interactable);
    b.field("isOn", &Toggle::isOn_);
    b.field("group", &Toggle::group);
    b.field("onValueChanged", &Toggle::onValueChanged);
    b.method("Toggle", &Toggle::toggle);
}

void Toggle::setIsOn(bool on) {
    // No change, no notice. Turning off never calls the group, so its setIsOn(false) on the others
    // cannot loop back.
    if (on == isOn_) return;
    isOn_ = on;
    if (on) {
        if (ToggleGroup* owner = group.get()) owner->toggleTurnedOn(*this);
    }
    notifyChanged();
}

void Toggle::toggle() {
    const ToggleGroup* owner = group.get();
    if (!interactable || (isOn_ && owner && !owner->allowSwitchOff)) return;
    setIsOn(!isOn_);
}

int Toggle::addValueChangedListener(std::function<void(bool)> listener) {
    return valueChangedListeners_.add(std::move(listener));
}

bool Toggle::removeValueChangedListener(int id) { return valueChangedListeners_.remove(id); }

void Toggle::pointerClicked(const PointerEventData&) { toggle(); }

void Toggle::notifyChanged() {
    // Value and list are copied first, so a listener that flips the toggle does not alter what the
    // rest receive.
    const bool value = isOn_;
    const std::vector<MethodListener> fromFile = onValueChanged;
    for (const MethodListener& listener : fromFile) listener.invoke(value ? 1 : 0);
    valueChangedListeners_.invoke(this, "value changed listener", value);
}

}  // namespace engine
