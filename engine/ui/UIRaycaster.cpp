/*
 * Finds the UI object under a screen point or along a ray. The constructor flattens each shown
 * canvas into a layer, a list of objects in hierarchy order, and casts walk that list backwards to
 * meet the topmost first. Screen layers are tried front to back, and world layers only when none
 * of them is hit. Layers hold plain object pointers, so those objects must outlive the raycaster's
 * casts, while flags such as raycastTarget are read afresh at each cast.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// The higher sorting order is in front, and on a tie the higher serial. Equal canvases give false,
// as the standard sort requires.
bool drawnAbove(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->serial() > b->serial();
}

bool startsCanvas(const SceneObject& object) {
    const Canvas* canvas = object.getComponent<Canvas>();
    return canvas && canvas->activeAndEnabled();
}

}  // namespace

UIRaycaster::UIRaycaster(const std::vector<Ref<Canvas>>& canvases) {
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.get();
        if (!canvas || !canvas->shown()) continue;
        Layer layer{canvas, {}};
        collect(canvas->object(), canvas->object(), layer.objects);
        (canvas->screenSpace() ? screenLayers_ : worldLayers_).push_back(std::move(layer));
    }
    keepOrder();
}

void UIRaycaster::keepOrder() {
    const auto above = [](const Layer& a, const Layer& b) { return drawnAbove(a.canvas, b.canvas); };
    // Sorts only when the order has changed. World layers need no order, since castRay compares
    // distances.
    if (!std::is_sorted(screenLayers_.begin(), screenLayers_.end(), above)) {
        std::stable_sort(screenLayers_.begin(), screenLayers_.end(), above);
    }
}

void UIRaycaster::collect(SceneObject& object, const SceneObject& canvasObject, std::vector<SceneObject*>& out) {
    // An inactive object takes its whole subtree out of the layer.
    if (!object.activeInHierarchy()) return;
    // A canvas inside another is a layer of its own.
    if (&object != &canvasObject && startsCanvas(object)) return;
    // Parents go in before their children and earlier siblings before later ones, so the reverse
    // walk meets a child before its parent.
    if (object.getComponent<UIElement>()) out.push_back(&object);
    for (Transform* child : object.transform().children()) collect(child->object(), canvasObject, out);
}

const UIElement* UIRaycaster::targetOn(const SceneObject& object, UITargets targets) {
    // Both casts use element->rect() without a null check and rely on this test.
    if (!object.getComponent<UIRect>()) return nullptr;
    for (const auto& component : object.components()) {
        const auto* element = dynamic_cast<const UIElement*>(component.get());
        if (!element || !element->receivesPointer()) continue;
        if (targets == UITargets::Pointers) return element;
        const auto* image = dynamic_cast<const UIImage*>(element);
        // For targets other than pointers, only an image that is not fully transparent counts;
        // labels and plain elements are passed over.
        if (image && image->color.a > 0.0f) return element;
    }
    return nullptr;
}

UIHit UIRaycaster::castScreenPoint(Vec2 point, UITargets targets) const {
    for (const Layer& layer : screenLayers_) {
        for (auto it = layer.objects.rbegin(); it != layer.objects.rend(); ++it) {
            const UIElement* element = targetOn(**it, targets);
            if (element && element->rect()->containsScreenPoint(point)) return {Ref<SceneObject>(*it), {}, 0.0f};
        }
    }
    if (worldLayers_.empty()) return {};
    // Without a main camera, world canvases cannot be hit from a screen point.
    const Camera* camera = Camera::main();
    return camera ? castRay(camera->screenPointToRay(point), targets) : UIHit{};
}

UIHit UIRaycaster::castRay(const Ray& ray, UITargets targets) const {
    UIHit nearest;
    for (const Layer& layer : worldLayers_) {
        UIHit hit = castLayerRay(layer, ray, targets);
        // The comparison is strict, so at equal distances the earlier layer keeps the hit.
        if (hit && (!nearest || hit.distance < nearest.distance)) nearest = std::move(hit);
    }
    return nearest;
}

UIHit UIRaycaster::castLayerRay(const Layer& layer, const Ray& ray, UITargets targets) {
    for (auto it = layer.objects.rbegin(); it != layer.objects.rend(); ++it) {
        const UIElement* element = targetOn(**it, targets);
        if (!element) continue;
        // Within one canvas the first hit in reverse order wins, even if another element is nearer
        // along the ray.
        if (const std::optional<float> distance = element->rect()->rayHitDistance(ray)) {
            return {Ref<SceneObject>(*it), ray.pointAt(*distance), *distance};
        }
    }
    return {};
}

}  // namespace engine
