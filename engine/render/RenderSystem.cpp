#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/ObjectMessages.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool seenByAny(const Renderer& renderer, const std::vector<Frustum>& views) {
    if (views.empty()) return false;
    const Bounds box = renderer.bounds();
    return std::any_of(views.begin(), views.end(), [&box](const Frustum& f) { return f.intersects(box); });
}

// sendToObject reaches active objects only, but an object that was just deactivated must still
// hear that it can no longer be seen.
void sendToInactiveObject(SceneObject& object, Callback callback, std::string_view callbackName,
                          void (Component::*deliver)()) {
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

void RenderSystem::track(Renderer& renderer) {
    const Ref<Renderer> ref(renderer);
    if (std::find(renderers_.begin(), renderers_.end(), ref) == renderers_.end()) renderers_.push_back(ref);
}

void RenderSystem::track(Camera& camera) {
    const Ref<Camera> ref(camera);
    const bool known = std::any_of(cameras_.begin(), cameras_.end(), [&ref](const TrackedCamera& t) { return t.camera == ref; });
    if (!known) cameras_.push_back({ref, false});
}

void RenderSystem::present() {
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    const std::vector<Frustum> views = viewsOfCameras();
    // Callbacks may create renderers; those wait for the next frame.
    const std::vector<Ref<Renderer>> current = renderers_;
    for (const Ref<Renderer>& ref : current) {
        if (Renderer* r = ref.get()) update(*r, views);
    }
}

std::vector<Frustum> RenderSystem::viewsOfCameras() {
    std::erase_if(cameras_, [](const TrackedCamera& t) { return !t.camera; });
    std::vector<Frustum> views;
    for (TrackedCamera& tracked : cameras_) {
        const Camera& camera = *tracked.camera.get();
        if (!camera.activeAndEnabled()) continue;
        if (std::optional<Frustum> view = Frustum::ofCamera(camera)) {
            views.push_back(*view);
            tracked.warned = false;
        } else if (!tracked.warned) {
            tracked.warned = true;
            log().warning("Camera on \"" + camera.object().name() +
                          "\" sees nothing: its field of view, clip distances or pose are unusable");
        }
    }
    return views;
}

void RenderSystem::update(Renderer& renderer, const std::vector<Frustum>& views) {
    if (leavingThisFrame(renderer)) return;
    bool visible = false;
    if (!guarded(&renderer, "bounds", [&] { visible = renderer.activeAndEnabled() && seenByAny(renderer, views); })) {
        return;
    }
    if (visible == renderer.visible_) return;
    renderer.visible_ = visible;
    announce(renderer.object(), visible);
}

}  // namespace engine
