#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Canvas;
class SceneObject;
class UIElement;

// The element a pointer is over.
struct UIHit {
    Ref<SceneObject> object;
    std::optional<Vec3> worldPosition;  // on world-space canvases
    float distance = 0.0f;              // along the ray, on world-space canvases

    explicit operator bool() const { return static_cast<bool>(object); }
};

// What a cast may stop at: every element that takes pointers, or only the images a player can
// see there (a fully transparent image is passed through as well).
enum class UITargets { Pointers, VisibleImages };

// Finds the top-most element under a pointer. Screen-space canvases come first, the higher
// sorting order on top (the later made on equal orders); within a canvas, what is drawn later
// (later siblings, children after their parents) lies on top. Then world-space canvases, the
// nearest along the ray first, each canvas's own elements again in drawing order.
// Elements that are hidden (inactive, disabled, not raycast targets) are passed through, and
// so are canvases that are not shown.
//
// It takes in the canvases' trees when it is made and holds while the scene's shape stays as it
// was (see Lifecycle::shapeVersion): objects are freed only after a change of it.
class UIRaycaster {
public:
    explicit UIRaycaster(const std::vector<Ref<Canvas>>& canvases);

    // Puts the screen canvases back in order after a change of their sorting orders.
    void keepOrder();

    // Screen canvases, then world canvases along the main camera's ray through the point.
    UIHit castScreenPoint(Vec2 point, UITargets targets = UITargets::Pointers) const;
    // World canvases only.
    UIHit castRay(const Ray& ray, UITargets targets = UITargets::Pointers) const;

private:
    struct Layer {
        const Canvas* canvas = nullptr;
        std::vector<SceneObject*> objects;  // those with UI elements, in drawing order
    };

    static void collect(SceneObject& object, const SceneObject& canvasObject, std::vector<SceneObject*>& out);
    static const UIElement* targetOn(const SceneObject& object, UITargets targets);
    static UIHit castLayerRay(const Layer& layer, const Ray& ray, UITargets targets);

    std::vector<Layer> screenLayers_;  // top-most first
    std::vector<Layer> worldLayers_;
};

}  // namespace engine
