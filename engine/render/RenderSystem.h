#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Renderer;

// Keeps visibility current. After the late steps of each frame it takes the view of every
// enabled camera and tests against them the renderers whose objects have a component listening
// for visibility; when that changes it tells the object (onBecameVisible / onBecameInvisible). A
// renderer that is disabled or whose object is deactivated becomes invisible; one that is
// destroyed (or about to be, this frame) just drops out, without a callback. Renderers nobody
// listens to are tested only when asked (isVisible), against the views of the last pass.
class RenderSystem : public EngineSystem {
public:
    // Cameras join when they are created.
    void track(Camera& camera);

    void present() override;
    // Before anything that draws, so a front end sees this frame's visibility.
    int order() const override { return -100; }

    // Whether a camera saw the renderer at the last pass; worked out once per pass when asked.
    bool sees(const Renderer& renderer);

private:
    struct TrackedCamera {
        Ref<Camera> camera;
        bool warned = false;  // its settings were reported as unusable
    };

    void takeViews();
    void update(Renderer& renderer);
    bool seenNow(const Renderer& renderer, bool& visible) const;

    std::vector<TrackedCamera> cameras_;
    std::vector<Frustum> views_;
    uint64_t pass_ = 1;
};

// The render system of the running game.
RenderSystem& renderSystem();

}  // namespace engine
