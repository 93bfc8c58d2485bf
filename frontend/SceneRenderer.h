#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/GpuMesh.h"
#include "frontend/Mat4.h"
#include "frontend/OcclusionMap.h"
#include "frontend/ParticleField.h"
#include "frontend/ShaderProgram.h"
#include "frontend/SpriteBatch.h"
#include "frontend/UiRenderer.h"

namespace engine {
class Camera;
class LineRenderer;
class Renderer;
class TrailRenderer;
}  // namespace engine

namespace frontend {

// Draws the world as one camera sees it: the mesh renderers' primitives lit by the scene's
// lights (opaque ones first, then from the transparent render queue back to front), line and
// trail ribbons facing the camera, particles as billboards, world-space canvases and 3D text.
// Only renderers the engine's visibility pass found visible are drawn, and of those only the ones
// not wholly hidden behind opaque boxes and planes.
class SceneRenderer {
public:
    // From this render queue up (or with a colour alpha below 1) a surface is blended.
    static constexpr int kTransparentQueue = 2500;
    static constexpr int kMaxLights = 8;

    SceneRenderer(SpriteBatch& batch, UiRenderer& ui, ParticleField& particles)
        : batch_(batch), ui_(ui), particles_(particles) {}

    std::string build();
    void draw(const engine::Camera& camera, float aspect);

    static Mat4 viewProjection(const engine::Camera& camera, float aspect);
    static bool isTransparent(const engine::Material& material);

    size_t drawnMeshes() const { return drawnMeshes_; }

private:
    struct MeshItem {
        const engine::Renderer* renderer;
        engine::PrimitiveMesh shape;
        Mat4 model;
        engine::Bounds bounds;
        float distance;
        bool mirrored;  // a scale that turns the shape inside out
    };
    struct PointLight {
        engine::Vec3 position;
        engine::Color color;
        float range;
        engine::Vec3 axis;
        float cosCone;  // below -1 for a point light
    };

    std::vector<MeshItem> gatherMeshes(engine::Vec3 eye) const;
    void dropHidden(std::vector<MeshItem>& items, const Mat4& viewProjection, engine::Vec3 eye);
    void setLights() const;
    void setLightsOf(const MeshItem& item) const;
    void drawMesh(const MeshItem& item);
    void drawLine(const engine::LineRenderer& line, engine::Vec3 eye);
    void drawTrail(const engine::TrailRenderer& trail, engine::Vec3 eye);
    void ribbon(const std::vector<engine::Vec3>& points, const std::vector<float>& widths,
                const std::vector<engine::Color>& colors, engine::Vec3 eye);
    const GpuMesh& meshFor(engine::PrimitiveMesh shape);

    SpriteBatch& batch_;
    UiRenderer& ui_;
    ParticleField& particles_;
    ShaderProgram lit_;
    OcclusionMap occlusion_;
    std::map<engine::PrimitiveMesh, std::unique_ptr<GpuMesh>> meshes_;
    mutable std::vector<PointLight> points_;  // this frame's point and spot lights
    size_t drawnMeshes_ = 0;
};

}  // namespace frontend
