#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace frontend {

using engine::Color;
using engine::Vec3;

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * normal;
    gl_Position = viewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec4 baseColor;
uniform vec3 emission;
uniform vec3 ambient;
uniform vec3 eye;
uniform int lightCount;
uniform int lightType[8];
uniform vec3 lightPosition[8];
uniform vec3 lightDirection[8];
uniform vec3 lightColor[8];
uniform float lightRange[8];
uniform float lightCosCone[8];
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    if (dot(n, eye - worldPosition) < 0.0) n = -n;
    vec3 light = ambient;
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight = -lightDirection[i];
        float reach = 1.0;
        if (lightType[i] != 0) {
            vec3 offset = lightPosition[i] - worldPosition;
            float d = length(offset);
            toLight = offset / max(d, 0.0001);
            reach = clamp(1.0 - d / lightRange[i], 0.0, 1.0);
            reach *= reach;
            if (lightType[i] == 2 && dot(-toLight, lightDirection[i]) < lightCosCone[i]) reach = 0.0;
        }
        light += lightColor[i] * max(dot(n, toLight), 0.0) * reach;
    }
    fragColor = vec4(baseColor.rgb * light + emission, baseColor.a);
}
)";

constexpr float kAmbient = 0.25f;

}  // namespace

std::string SceneRenderer::build() { return lit_.build(kLitVertex, kLitFragment); }

Mat4 SceneRenderer::viewProjection(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    return Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
           Mat4::view(t.position(), t.rotation());
}

bool SceneRenderer::isTransparent(const engine::Material& material) {
    return material.renderQueue >= kTransparentQueue || material.color.a < 1.0f;
}

const GpuMesh& SceneRenderer::meshFor(engine::PrimitiveMesh shape) {
    std::unique_ptr<GpuMesh>& slot = meshes_[shape];
    if (!slot) slot = std::make_unique<GpuMesh>(MeshBuilder::build(shape));
    return *slot;
}

std::vector<SceneRenderer::MeshItem> SceneRenderer::gatherMeshes(Vec3 eye) const {
    std::vector<MeshItem> items;
    const auto add = [&](const engine::Renderer& r, engine::PrimitiveMesh shape, Vec3 center, Vec3 size) {
        if (!r.activeAndEnabled() || !r.isVisible()) return;
        const engine::Transform& t = r.transform();
        const Mat4 model = Mat4::pose(t.position(), t.rotation(), t.lossyScale()) * Mat4::pose(center, {}, size);
        const Vec3 scale = engine::scale(t.lossyScale(), size);
        const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
        items.push_back({&r, shape, model, engine::distance(eye, t.transformPoint(center)), mirrored});
    };
    engine::forEachComponent<engine::MeshRenderer>(
        [&](const engine::MeshRenderer& r) { add(r, r.mesh, r.boundsCenter, r.boundsSize); });
    engine::forEachComponent<engine::SkinnedMeshRenderer>(
        [&](const engine::SkinnedMeshRenderer& r) { add(r, engine::PrimitiveMesh::Capsule, r.boundsCenter, r.boundsSize); });
    return items;
}

void SceneRenderer::setLights() const {
    int count = 0;
    const auto setLight = [&](int i, int type, Vec3 position, Vec3 direction, Color color, float range, float cosCone) {
        const std::string index = "[" + std::to_string(i) + "]";
        lit_.set(("lightType" + index).c_str(), type);
        lit_.set(("lightPosition" + index).c_str(), position.x, position.y, position.z);
        lit_.set(("lightDirection" + index).c_str(), direction.x, direction.y, direction.z);
        lit_.set(("lightColor" + index).c_str(), color.r, color.g, color.b);
        lit_.set(("lightRange" + index).c_str(), std::max(range, 0.001f));
        lit_.set(("lightCosCone" + index).c_str(), cosCone);
    };
    engine::forEachComponent<engine::Light>([&](const engine::Light& light) {
        if (!light.activeAndEnabled() || count == kMaxLights) return;
        const engine::Transform& t = light.transform();
        const float cone = std::cos(light.spotAngle * 0.5f * 3.14159265f / 180.0f);
        setLight(count++, static_cast<int>(light.type), t.position(), t.forward(), light.color * light.intensity,
                 light.range, cone);
    });
    if (count == 0) {
        // A scene without lights still shows its shapes: a soft light from above and behind the viewer.
        setLight(count++, 0, {}, engine::normalized(Vec3{0.3f, -1.0f, 0.6f}), Color{0.8f, 0.8f, 0.8f, 1}, 1, 0);
    }
    lit_.set("lightCount", count);
}

void SceneRenderer::drawMesh(const MeshItem& item) {
    const engine::Material& m = item.renderer->drawnMaterial();
    lit_.set("model", item.model);
    lit_.set("baseColor", m.color.r, m.color.g, m.color.b, std::clamp(m.color.a, 0.0f, 1.0f));
    lit_.set("emission", m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
    // Closed shapes hide their back faces. The left-handed view mirrors the right-handed winding,
    // and a mirroring scale mirrors it back.
    if (item.shape == engine::PrimitiveMesh::Plane) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    }
    meshFor(item.shape).draw();
    ++drawnMeshes_;
}

void SceneRenderer::ribbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, Vec3 eye) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i];
        const Vec3 b = points[i + 1];
        const Vec3 side = engine::normalized(engine::cross(b - a, eye - (a + b) * 0.5f));
        const Vec3 sa = side * (widths[i] * 0.5f);
        const Vec3 sb = side * (widths[i + 1] * 0.5f);
        const Vec3 corners[4] = {a + sa, b + sb, b - sb, a - sa};
        batch_.quad(corners, engine::lerp(colors[i], colors[i + 1], 0.5f), 0);
    }
}

void SceneRenderer::drawLine(const engine::LineRenderer& line, Vec3 eye) {
    std::vector<Vec3> points;
    const engine::Transform& t = line.transform();
    for (const Vec3& p : line.positions) points.push_back(line.useWorldSpace ? p : t.transformPoint(p));
    const Color color = line.color * line.drawnMaterial().color;
    ribbon(points, std::vector<float>(points.size(), line.width), std::vector<Color>(points.size(), color), eye);
}

void SceneRenderer::drawTrail(const engine::TrailRenderer& trail, Vec3 eye) {
    std::vector<Vec3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    const Color base = trail.drawnMaterial().color;
    const auto add = [&](Vec3 p, float age) {
        const float left = trail.time > 0 ? std::clamp(1.0f - age / trail.time, 0.0f, 1.0f) : 0.0f;
        points.push_back(p);
        widths.push_back(trail.width * left);
        colors.push_back({base.r, base.g, base.b, base.a * left});
    };
    for (const engine::TrailRenderer::Point& p : trail.points()) add(p.position, p.age);
    if (!points.empty()) add(trail.transform().position(), 0.0f);
    ribbon(points, widths, colors, eye);
}

void SceneRenderer::draw(const engine::Camera& camera, float aspect) {
    drawnMeshes_ = 0;
    const Mat4 vp = viewProjection(camera, aspect);
    const Vec3 eye = camera.transform().position();
    std::vector<MeshItem> items = gatherMeshes(eye);
    std::stable_sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        const engine::Material& ma = a.renderer->drawnMaterial();
        const engine::Material& mb = b.renderer->drawnMaterial();
        const bool ta = isTransparent(ma);
        const bool tb = isTransparent(mb);
        if (ta != tb) return !ta;
        if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
        return ta ? a.distance > b.distance : a.distance < b.distance;  // blended back to front, others front to back
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    lit_.use();
    lit_.set("viewProjection", vp);
    lit_.set("eye", eye.x, eye.y, eye.z);
    lit_.set("ambient", kAmbient, kAmbient, kAmbient);
    setLights();
    bool blending = false;
    for (const MeshItem& item : items) {
        if (!blending && isTransparent(item.renderer->drawnMaterial())) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        drawMesh(item);
    }

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    batch_.begin(vp);
    engine::forEachComponent<engine::LineRenderer>([&](const engine::LineRenderer& line) {
        if (line.activeAndEnabled() && line.isVisible()) drawLine(line, eye);
    });
    engine::forEachComponent<engine::TrailRenderer>([&](const engine::TrailRenderer& trail) {
        if (trail.activeAndEnabled() && trail.isVisible()) drawTrail(trail, eye);
    });
    batch_.end();

    const engine::Transform& ct = camera.transform();
    particles_.update(engine::findComponents<engine::ParticleSystem>(), engine::time().frameTime());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    batch_.begin(vp);
    particles_.draw(batch_, ct.right(), ct.up());
    batch_.end();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch_.begin(vp);
    ui_.drawWorldUi();
    batch_.end();
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
