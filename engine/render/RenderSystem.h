#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Frustum;
class Renderer;

// Keeps every renderer's visibility current. After the late steps of each frame it tests each
// enabled renderer on an active object against the view of every enabled camera; when that
// changes it tells the renderer's object (onBecameVisible / onBecameInvisible). A renderer
// that is disabled or whose object is deactivated becomes invisible; one that is destroyed
// (or about to be, this frame) just drops out, without a callback.
class RenderSystem : public EngineSystem {
public:
    // Renderers and cameras join when they are created.
    void track(Renderer& renderer);
    void track(Camera& camera);

    void present() override;
    // Before anything that draws, so a front end sees this frame's visibility.
    int order() const override { return -100; }

    size_t trackedRenderers() const { return renderers_.size(); }

private:
    struct TrackedCamera {
        Ref<Camera> camera;
        bool warned = false;  // its settings were reported as unusable
    };

    std::vector<Frustum> viewsOfCameras();
    void update(Renderer& renderer, const std::vector<Frustum>& views);

    std::vector<Ref<Renderer>> renderers_;
    std::vector<TrackedCamera> cameras_;
};

// The render system of the running game.
RenderSystem& renderSystem();

}  // namespace engine
