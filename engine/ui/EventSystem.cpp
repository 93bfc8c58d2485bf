/*
 * Hit-tests the frame's pointers against the UI and turns the results into events on scene
 * objects. dispatchInput() copies the pointer board, marks all states unseen, processes screen
 * pointers and then rays, and finally drops the states still unseen. Each state, keyed by pointer
 * kind and id, carries the hovered and pressed objects from one step to the next, and update()
 * compares them with the new hit to choose the events. Dispatch and the public ray casts share one
 * cached raycaster.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {

bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The triggers of the first object from `from` up that has one for this type.
void bubble(SceneObject& from, PointerEventType type, PointerEventData data) {
    // The target stays the object the event began at, even when a parent's trigger handles it.
    data.target = Ref<SceneObject>(from);
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        SceneObject& object = t->object();
        // Only this object is passed over; the walk goes on, as its parent may still be active.
        if (!object.activeInHierarchy()) continue;
        bool found = false;
        for (PointerEventTrigger* trigger : object.getComponents<PointerEventTrigger>()) {
            // A disabled trigger, or one for other event types, does not stop the walk. Once one
            // matches, the object's remaining triggers are still called, but no parent's are.
            if (!trigger->activeAndEnabled() || !trigger->handles(type)) continue;
            found = true;
            trigger->invoke(type, data);
        }
        if (found) return;
    }
}

// The first object from `from` up with a clickable element takes the click.
void clickUp(SceneObject& from, const PointerEventData& data) {
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        SceneObject& object = t->object();
        if (!object.activeInHierarchy()) continue;
        bool found = false;
        for (UIElement* element : object.getComponents<UIElement>()) {
            if (!element->clickable()) continue;
            // Counts before the enabled check, so a disabled button still absorbs the click
            // instead of letting it through to a clickable parent.
            found = true;
            if (element->activeAndEnabled()) guarded(element, "pointer click", [&] { element->pointerClicked(data); });
        }
        if (found) return;
    }
}

const char* kindName(PointerKind kind) { return kind == PointerKind::Screen ? "screen pointer" : "ray pointer"; }

}  // namespace

EventSystem& eventSystem() { return runtime().service<EventSystem>(); }

void EventSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
    // The cached raycaster was built from the old canvas list, so the next use must build another.
    raycaster_.reset();
}

void EventSystem::removeCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    raycaster_.reset();
}

std::shared_ptr<const UIRaycaster> EventSystem::raycaster() const {
    const uint64_t shape = runtime().lifecycle.shapeVersion();
    if (!raycaster_ || raycasterShape_ != shape) {
        // Makes a new object instead of altering the old one, so a dispatch that still holds the
        // old one can finish its step with it.
        raycaster_ = std::make_shared<UIRaycaster>(canvases_);
        raycasterShape_ = shape;
    } else {
        raycaster_->keepOrder();
    }
    return raycaster_;
}

UIHit EventSystem::raycastScreenPoint(Vec2 point) const { return raycaster()->castScreenPoint(point); }

UIHit EventSystem::raycastRay(const Ray& ray) const { return raycaster()->castRay(ray); }

const EventSystem::PointerState* EventSystem::findState(PointerKind kind, int id) const {
    for (const PointerState& state : states_) {
        if (state.kind == kind && state.id == id) return &state;
    }
    return nullptr;
}

// A pointer met for the first time gets a state with nothing hovered or pressed. The reference
// holds only until states_ next grows or shrinks.
EventSystem::PointerState& EventSystem::stateOf(PointerKind kind, int id) {
    for (PointerState& state : states_) {
        if (state.kind == kind && state.id == id) return state;
    }
    PointerState& state = states_.emplace_back();
    state.kind = kind;
    state.id = id;
    return state;
}

bool EventSystem::isPointerOverUI(int pointerId, PointerKind kind) const {
    const PointerState* state = findState(kind, pointerId);
    // During the input step, a pointer whose turn has not come yet is unseen and so reads as over
    // nothing.
    return state && state->seen && state->overUI;
}

SceneObject* EventSystem::hoveredObject(int pointerId, PointerKind kind) const {
    const PointerState* state = findState(kind, pointerId);
    return state && state->seen ? state->hovered.get() : nullptr;
}

void EventSystem::dispatchInput() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // A copy: callbacks may touch the board.
    board_ = pointers();
    // Leftover states keep the step going even with an empty board: their pointers have vanished
    // and may still be owed Up and Exit.
    if (board_.screen.empty() && board_.rays.empty() && states_.empty()) return;
    for (PointerState& state : states_) state.seen = false;
    // Kept through the step: what callbacks change counts for the next one.
    const std::shared_ptr<const UIRaycaster> current = raycaster();
    for (const ScreenPointer& pointer : board_.screen) processScreen(pointer, *current);
    for (const RayPointer& pointer : board_.rays) processRay(pointer, *current);
    forgetVanishedPointers();
}

// Leaves hovered and pressed alone and sends no events, so a press can outlast a bad frame and
// still end in a click.
void EventSystem::refuse(PointerState& state, const char* what) {
    state.overUI = false;
    if (!state.refused) {
        runtime().log.warning(std::string(kindName(state.kind)) + " " + std::to_string(state.id) + " has " + what +
                              "; ignored until it is good again");
    }
    state.refused = true;
}

void EventSystem::processScreen(const ScreenPointer& pointer, const UIRaycaster& raycaster) {
    PointerState& state = stateOf(PointerKind::Screen, pointer.id);
    // Set before the position is checked, or a refused pointer would be forgotten as vanished.
    state.seen = true;
    if (!isFinite(pointer.position)) {
        refuse(state, "a position that is not finite");
        return;
    }
    state.refused = false;
    const UIHit hit = raycaster.castScreenPoint(pointer.position);
    // The first cast finds the element that gets the events, which need not be visible; the second
    // looks for visible images only, and is skipped when the first met nothing.
    state.overUI = hit && raycaster.castScreenPoint(pointer.position, UITargets::VisibleImages);
    PointerEventData data;
    data.kind = PointerKind::Screen;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.worldPosition = hit.worldPosition;
    update(state, hit, data, {pointer.pressedThisFrame, pointer.releasedThisFrame});
}

void EventSystem::processRay(const RayPointer& pointer, const UIRaycaster& raycaster) {
    PointerState& state = stateOf(PointerKind::Ray, pointer.id);
    state.seen = true;
    const Vec3 direction = normalized(pointer.direction);
    // The raw direction is tested for infinities and NaN, the normalized one for a length of zero.
    if (!isFinite(pointer.origin) || !isFinite(pointer.direction) || lengthSquared(direction) == 0.0f) {
        refuse(state, "a ray that is not finite or has no direction");
        return;
    }
    state.refused = false;
    const Ray ray{pointer.origin, direction};
    const UIHit hit = raycaster.castRay(ray);
    state.overUI = hit && raycaster.castRay(ray, UITargets::VisibleImages);
    PointerEventData data;
    data.kind = PointerKind::Ray;
    data.pointerId = pointer.id;
    data.worldPosition = hit.worldPosition;
    update(state, hit, data, {pointer.pressedThisFrame, pointer.releasedThisFrame});
}

// Events go out as Exit, Enter, Down, Up, Click. A tap that starts and ends within one frame has
// both button flags set and passes through both blocks below.
void EventSystem::update(PointerState& state, const UIHit& hit, PointerEventData data, Buttons buttons) {
    SceneObject* now = hit.object.get();
    if (SceneObject* before = state.hovered.get(); before != now) {
        // Stored before the events, so a callback that asks hoveredObject() gets the new object.
        state.hovered = hit.object;
        if (before) bubble(*before, PointerEventType::Exit, data);
        if (now) bubble(*now, PointerEventType::Enter, data);
    }
    if (buttons.pressed) {
        state.pressed = hit.object;
        if (now) bubble(*now, PointerEventType::Down, data);
    }
    if (buttons.released) {
        SceneObject* pressed = state.pressed.get();
        state.pressed.reset();
        // The press began over no element, or its object is gone, so there is nothing to release.
        if (!pressed) return;
        bubble(*pressed, PointerEventType::Up, data);
        // Pressed on A and released over B: A gets Up, and neither gets Click.
        if (pressed != now) return;
        bubble(*pressed, PointerEventType::Click, data);
        // bubble() sets the target on its own copy of the data, so clickUp() needs it set here.
        data.target = hit.object;
        clickUp(*pressed, data);
    }
}

void EventSystem::forgetVanishedPointers() {
    std::vector<PointerState> vanished;
    // States are removed first and notified afterwards, so callbacks never run while states_ is
    // being walked here, and a query from one no longer finds the lost pointer.
    std::erase_if(states_, [&vanished](const PointerState& state) {
        if (!state.seen) vanished.push_back(state);
        return !state.seen;
    });
    for (const PointerState& state : vanished) {
        PointerEventData data;
        data.kind = state.kind;
        data.pointerId = state.id;
        if (SceneObject* pressed = state.pressed.get()) bubble(*pressed, PointerEventType::Up, data);
        if (SceneObject* hovered = state.hovered.get()) bubble(*hovered, PointerEventType::Exit, data);
    }
}

}  // namespace engine
