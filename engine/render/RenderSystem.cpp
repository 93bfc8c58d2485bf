/*
 * Works out which renderers some camera sees and tells their objects when that changes. present()
 * starts a new pass, rebuilds the list of frusta from the tracked cameras, then goes from each
 * listening component to the renderers on its object. sees() answers for a single renderer on
 * demand, against the same frusta. Both stamp the renderer with the pass number, so its bounds are
 * tested at most once per pass.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/ObjectMessages.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool listensForVisibility(const Component& component) {
    return component.classInfo().defines(kBecameVisible) || component.classInfo().defines(kBecameInvisible);
}

// sendToObject reaches active objects only, but an object that was just deactivated must still
// hear that it can no longer be seen.
void sendToInactiveObject(SceneObject& object, Callback callback, std::string_view callbackName,
                          void (Component::*deliver)()) {
    // Gathered before the first call, as a callback may change the object's component list. Each
    // reference is checked again just before its own call, in case an earlier callback destroyed
    // that component.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        if (c->created() && c->classInfo().defines(callback)) targets.emplace_back(*c);
    }
    for (const Ref<Component>& ref : targets) {
        if (Component* c = ref.get()) guarded(c, callbackName, [&] { (c->*deliver)(); });
    }
}

// Destroyed at the end of this frame, itself or through a parent.
bool leavingThisFrame(const Renderer& renderer) {
    return renderer.destroyPending() || renderer.object().destroyPendingInHierarchy();
}

void announce(SceneObject& object, bool visible) {
    const Callback callback = visible ? kBecameVisible : kBecameInvisible;
    const std::string_view name = visible ? "became visible" : "became invisible";
    void (Component::*deliver)() = visible ? &Component::onBecameVisible : &Component::onBecameInvisible;
    if (object.activeInHierarchy()) {
        sendToObject(object, callback, name, [deliver](Component& c) { (c.*deliver)(); });
    } else {
        sendToInactiveObject(object, callback, name, deliver);
    }
}

}  // namespace

RenderSystem& renderSystem() { return runtime().service<RenderSystem>(); }

void RenderSystem::track(Camera& camera) {
    const Ref<Camera> ref(camera);
    // Tracking the same camera twice keeps the one entry, along with its warned flag.
    const bool known = std::any_of(cameras_.begin(), cameras_.end(), [&ref](const TrackedCamera& t) { return t.camera == ref; });
    if (!known) cameras_.push_back({ref, false});
}

// Each object with a listener once, whatever number of listeners it carries: its renderers are
// marked with the pass as they are tested. By index: a callback may add components to the object.
void RenderSystem::present() {
    // Makes every older stamp stale: a renderer stamped 1 is due again once pass_ is 2.
    ++pass_;
    takeViews();
    runtime().components.list(&listensForVisibility).visitAll([this](Component& listener) {
        if (!listener.created()) return;
        const auto& components = listener.object().components();
        for (size_t i = 0; i < components.size(); ++i) {
            auto* renderer = dynamic_cast<Renderer*>(components[i].get());
            if (renderer && renderer->checkedInPass_ != pass_) update(*renderer);
        }
    });
}

void RenderSystem::takeViews() {
    // Must come first: the loop below dereferences each camera reference without checking it.
    std::erase_if(cameras_, [](const TrackedCamera& t) { return !t.camera; });
    views_.clear();
    for (TrackedCamera& tracked : cameras_) {
        const Camera& camera = *tracked.camera.get();
        if (!camera.activeAndEnabled()) continue;
        // A camera with no usable view is reported once, then stays quiet until it yields a view
        // again, which rearms the warning. A disabled camera is skipped before this and keeps its
        // flag.
        if (std::optional<Frustum> view = Frustum::ofCamera(camera)) {
            views_.push_back(*view);
            tracked.warned = false;
        } else if (!tracked.warned) {
            tracked.warned = true;
            log().warning("Camera on \"" + camera.object().name() +
                          "\" sees nothing: its field of view, clip distances or pose are unusable");
        }
    }
}

// False when the renderer's bounds failed (logged).
bool RenderSystem::seenNow(const Renderer& renderer, bool& visible) const {
    return guarded(&renderer, "bounds", [&] {
        // Set before the early return, so a disabled renderer, or a pass without views, counts as
        // a successful test with the answer "not seen".
        visible = false;
        if (!renderer.activeAndEnabled() || views_.empty()) return;
        const Bounds box = renderer.bounds();
        visible = std::any_of(views_.begin(), views_.end(), [&box](const Frustum& f) { return f.intersects(box); });
    });
}

void RenderSystem::update(Renderer& renderer) {
    // Stamped before the test, so a renderer whose bounds fail is not tried again in this pass.
    renderer.checkedInPass_ = pass_;
    bool visible = false;
    if (leavingThisFrame(renderer) || !seenNow(renderer, visible) || visible == renderer.visible_) return;
    // Stored before the callbacks run, so a listener that asks isVisible() gets the new answer.
    renderer.visible_ = visible;
    announce(renderer.object(), visible);
}

// The first question in a pass does the test and later ones read the stored result. When the
// bounds fail or the renderer is leaving, the previous answer stands.
bool RenderSystem::sees(const Renderer& renderer) {
    if (renderer.checkedInPass_ == pass_) return renderer.visible_;
    renderer.checkedInPass_ = pass_;
    bool visible = false;
    if (!leavingThisFrame(renderer) && seenNow(renderer, visible)) renderer.visible_ = visible;
    return renderer.visible_;
}

}  // namespace engine
