#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UIRect;

// A UI element the event system can find under a pointer, within the rect of its object
// (one is added when the object has none). Base of images, labels, buttons and toggles.
class UIElement : public Component {
public:
    static constexpr const char* kClassName = "UIElement";
    static void describe(ClassBuilder& b);

    // False: pointers pass through it to whatever lies below.
    bool raycastTarget = true;

    void onCreated() override;

    UIRect* rect() const;
    // A raycast target, enabled, on an active object.
    bool receivesPointer() const { return raycastTarget && activeAndEnabled(); }

    // Elements that act on a click (buttons, toggles) take the clicks that reach their object.
    virtual bool clickable() const { return false; }
    virtual void pointerClicked(const PointerEventData& /*data*/) {}
};

}  // namespace engine
