#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/MethodListener.h"
#include "engine/ui/UIElement.h"

namespace engine {

class ToggleGroup;

// An on/off switch, flipped by a click. In a group, turning one on turns the others off.
class Toggle : public UIElement {
public:
    static constexpr const char* kClassName = "Toggle";
    static void describe(ClassBuilder& b);

    bool interactable = true;
    Ref<ToggleGroup> group;
    // Set in scene files; called with 1 (on) or 0 (off) before the listeners added in code.
    std::vector<MethodListener> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // What a click does: flips it, unless it is not interactable or it is the one on in a group
    // that forbids switching off.
    void toggle();

    int addValueChangedListener(std::function<void(bool)> listener);
    bool removeValueChangedListener(int id);

    bool clickable() const override { return true; }
    void pointerClicked(const PointerEventData& data) override;

private:
    void notifyChanged();

    bool isOn_ = false;
    ListenerList<bool> valueChangedListeners_;
};

}  // namespace engine
