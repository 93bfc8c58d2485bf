#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ListenerList.h"
#include "engine/ui/MethodListener.h"
#include "engine/ui/UIElement.h"

namespace engine {

// Clicked by a pointer going down and up over it, or by click().
class Button : public UIElement {
public:
    static constexpr const char* kClassName = "Button";
    static void describe(ClassBuilder& b);

    bool interactable = true;
    // Set in scene files; called before the listeners added in code.
    std::vector<MethodListener> onClick;

    int addClickListener(std::function<void()> listener);
    bool removeClickListener(int id);
    // Calls every listener, each behind its own failure boundary; nothing when not interactable.
    void click();

    bool clickable() const override { return true; }
    void pointerClicked(const PointerEventData& data) override;

private:
    ListenerList<> clickListeners_;
};

}  // namespace engine
