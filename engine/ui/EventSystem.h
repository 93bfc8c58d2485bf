#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/Pointers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

class Canvas;
class SceneObject;

// Turns the pointers of each frame into pointer events on UI elements: Enter and Exit when the
// element under a pointer changes, Down on a press, Up on the release (to the element pressed),
// Click when the release is over the element pressed. The mouse, fingers and controller rays
// are treated alike. Events go to the pointer event triggers of the first object, from the
// element up through its parents, that has one for the event's type; a click also goes to the
// first button or toggle on the way up.
//
// A pointer that leaves the board while pressed gets Up (no Click), then Exit.
class EventSystem : public EngineSystem {
public:
    // After the input system (order 0) has filled the pointer board.
    int order() const override { return 10; }
    void dispatchInput() override;

    // Whether that pointer (the mouse, a finger by its id, a controller's ray) was over a control
    // in this frame's input step: a visible image that takes pointers, whatever lies on top of it.
    // Hidden images (inactive, disabled, fully transparent, on a canvas not shown) and elements
    // that are not images do not count. A finger counts from the frame it goes down to the frame
    // it lifts.
    bool isPointerOverUI(int pointerId = -1, PointerKind kind = PointerKind::Screen) const;
    // The element's object that pointer is over, or nullptr.
    SceneObject* hoveredObject(int pointerId = -1, PointerKind kind = PointerKind::Screen) const;

    // The top-most element there now.
    UIHit raycastScreenPoint(Vec2 point) const;
    UIHit raycastRay(const Ray& ray) const;

    // Canvases enter and leave as they are enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);

private:
    struct PointerState {
        PointerKind kind = PointerKind::Screen;
        int id = -1;
        Ref<SceneObject> hovered;
        Ref<SceneObject> pressed;
        bool overUI = false;
        bool seen = false;     // on the board this frame
        bool refused = false;  // its last input was refused (logged once until it is good again)
    };
    struct Buttons {
        bool pressed = false;
        bool released = false;
    };

    // The hit order, made again when the scene's shape or the canvases changed.
    std::shared_ptr<const UIRaycaster> raycaster() const;
    const PointerState* findState(PointerKind kind, int id) const;
    PointerState& stateOf(PointerKind kind, int id);
    void processScreen(const ScreenPointer& pointer, const UIRaycaster& raycaster);
    void processRay(const RayPointer& pointer, const UIRaycaster& raycaster);
    static void refuse(PointerState& state, const char* what);
    static void update(PointerState& state, const UIHit& hit, PointerEventData data, Buttons buttons);
    void forgetVanishedPointers();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<PointerState> states_;
    PointerBoard board_;  // this frame's, apart from what callbacks do to the input's
    mutable std::shared_ptr<UIRaycaster> raycaster_;
    mutable uint64_t raycasterShape_ = 0;
};

EventSystem& eventSystem();

}  // namespace engine
