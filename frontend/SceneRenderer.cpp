/*
 * Turns the components of the engine's world into OpenGL draw calls for one camera. draw gathers
 * the meshes, drops the hidden ones, sorts the rest and draws them with the lit shader; ribbons,
 * particles and world UI follow through the shared sprite batch, tested against the depth of the
 * meshes but not writing their own. build has to succeed before the first draw. Within a frame
 * setLights must run before the meshes are drawn, because it fills points_, from which setLightsOf
 * picks the lights for each mesh.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <array>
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

// Light is worked out at the vertices: on a software renderer a loop over the lights (and the
// values it needs) for every pixel costs more than the rest of the frame. Faces of boxes and
// planes are divided finely enough (MeshBuilder) for a point light's falloff to stay smooth;
// each surface is lit only by the point and spot lights that reach it (listed per mesh).
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 ambient;
uniform int directionalCount;
uniform vec3 directionalToLight[8];
uniform vec3 directionalColor[8];
uniform int pointCount;
uniform vec3 pointPosition[8];
uniform vec3 pointColor[8];
uniform float pointInverseRange[8];
uniform vec3 pointAxis[8];
uniform float pointCosCone[8];  // below -1 for a point light
out vec3 light;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    if (dot(n, eye - world.xyz) < 0.0) n = -n;
    light = ambient;
    for (int i = 0; i < directionalCount; ++i) {
        light += directionalColor[i] * max(dot(n, directionalToLight[i]), 0.0);
    }
    for (int k = 0; k < pointCount; ++k) {
        vec3 offset = pointPosition[k] - world.xyz;
        float d = length(offset);
        vec3 toLight = offset / max(d, 0.0001);
        float reach = clamp(1.0 - d * pointInverseRange[k], 0.0, 1.0);
        reach *= reach * step(pointCosCone[k], dot(-toLight, pointAxis[k]));
        light += pointColor[k] * (max(dot(n, toLight), 0.0) * reach);
    }
    gl_Position = viewProjection * world;
}
)";

// Emission is added after the light, so it shows in the dark too. The sum is not clamped, so
// bright surfaces can exceed 1 in an HDR target.
const char* kLitFragment = R"(#version 330 core
in vec3 light;
uniform vec4 baseColor;
uniform vec3 emission;
out vec4 fragColor;
void main() {
    fragColor = vec4(baseColor.rgb * light + emission, baseColor.a);
}
)";

// Added at each vertex whatever the lights do, so that faces turned away from them are not black.
constexpr float kAmbient = 0.25f;
// Lower than a cosine can be, so the shader's cone test passes in all directions.
constexpr float kNoCone = -2.0f;

// The inverse transpose of the matrix's turn and scale, in OpenGL's column order.
std::array<float, 9> normalMatrixOf(const Mat4& model) {
    // The result's columns are cross products of the model's columns divided by the determinant. A
    // scale of (2, 1, 1) has determinant 2 and gives (0.5, 0, 0), (0, 1, 0) and (0, 0, 1), which
    // keeps normals upright on unevenly scaled surfaces. The shader restores their length.
    const Vec3 a{model.at(0, 0), model.at(1, 0), model.at(2, 0)};
    const Vec3 b{model.at(0, 1), model.at(1, 1), model.at(2, 1)};
    const Vec3 c{model.at(0, 2), model.at(1, 2), model.at(2, 2)};
    const float det = engine::dot(a, engine::cross(b, c));
    const float inv = det == 0.0f ? 0.0f : 1.0f / det;
    const Vec3 columns[3] = {engine::cross(b, c) * inv, engine::cross(c, a) * inv, engine::cross(a, b) * inv};
    std::array<float, 9> m{};
    for (int i = 0; i < 3; ++i) {
        m[static_cast<size_t>(i * 3)] = columns[i].x;
        m[static_cast<size_t>(i * 3 + 1)] = columns[i].y;
        m[static_cast<size_t>(i * 3 + 2)] = columns[i].z;
    }
    return m;
}

}  // namespace

std::string SceneRenderer::build() { return lit_.build(kLitVertex, kLitFragment); }

Mat4 SceneRenderer::viewProjection(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    // The right-hand factor applies first: world to view, then the perspective. Only the camera's
    // position and rotation enter the view.
    return Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
           Mat4::view(t.position(), t.rotation());
}

bool SceneRenderer::isTransparent(const engine::Material& material) {
    // Either condition is enough: alpha 1 in queue 2500 blends, and so does alpha 0.5 in an
    // earlier queue. Occlusion, sorting and the switch to blending share this test and so agree on
    // each mesh.
    return material.renderQueue >= kTransparentQueue || material.color.a < 1.0f;
}

const GpuMesh& SceneRenderer::meshFor(engine::PrimitiveMesh shape) {
    // The lookup creates an empty slot for a new shape, so a mesh is built at its first use and
    // then kept. Since the map holds pointers, the returned reference outlasts later insertions.
    std::unique_ptr<GpuMesh>& slot = meshes_[shape];
    if (!slot) slot = std::make_unique<GpuMesh>(MeshBuilder::build(shape));
    return *slot;
}

std::vector<SceneRenderer::MeshItem> SceneRenderer::gatherMeshes(Vec3 eye) const {
    std::vector<MeshItem> items;
    const auto add = [&](const engine::Renderer& r, engine::PrimitiveMesh shape, Vec3 center, Vec3 size) {
        if (!r.activeAndEnabled() || !r.isVisible()) return;
        const engine::Affine& toWorld = r.transform().localToWorld();
        // The shape is first sized and moved to the renderer's local bounds, then taken to the
        // world.
        const Mat4 model = Mat4::of(toWorld) * Mat4::pose(center, {}, size);
        // The signed volume of the scaled axes. A scale of (-1, 1, 1) makes it negative and the
        // shape counts as mirrored; two negative axes cancel out.
        const float turn = engine::dot(toWorld.x, engine::cross(toWorld.y, toWorld.z)) * size.x * size.y * size.z;
        items.push_back({&r, shape, model, r.bounds(), engine::distance(eye, toWorld.point(center)), turn < 0.0f});
    };
    engine::forEachComponent<engine::MeshRenderer>(
        [&](const engine::MeshRenderer& r) { add(r, r.mesh, r.boundsCenter, r.boundsSize); });
    // A skinned mesh is drawn as a capsule fitted to its bounds.
    engine::forEachComponent<engine::SkinnedMeshRenderer>(
        [&](const engine::SkinnedMeshRenderer& r) { add(r, engine::PrimitiveMesh::Capsule, r.boundsCenter, r.boundsSize); });
    return items;
}

// What lies wholly behind the opaque boxes and planes in view is not drawn.
void SceneRenderer::dropHidden(std::vector<MeshItem>& items, const Mat4& viewProjection, Vec3 eye) {
    occlusion_.begin(viewProjection, eye);
    // All occluders go in before the first query below, so the order of the items does not matter.
    // Transparent surfaces are left out because what lies behind them shows through, and shapes
    // other than boxes and planes can be hidden but hide nothing.
    for (const MeshItem& item : items) {
        if (isTransparent(item.renderer->drawnMaterial())) continue;
        if (item.shape == engine::PrimitiveMesh::Box) occlusion_.addBox(item.model);
        if (item.shape == engine::PrimitiveMesh::Plane) occlusion_.addPlane(item.model);
    }
    std::erase_if(items, [this](const MeshItem& item) { return occlusion_.hides(item.model); });
}

// The frame's lights: directional ones straight into the shader, the others kept for each mesh to
// take those that reach it.
void SceneRenderer::setLights() const {
    std::vector<float> toLight;
    std::vector<float> colors;
    // The list outlives the frame, so the previous frame's lights have to go first.
    points_.clear();
    int count = 0;
    const auto addDirectional = [&](Vec3 direction, Color color) {
        // The shader expects the direction towards the light, the opposite of the way it shines.
        toLight.insert(toLight.end(), {-direction.x, -direction.y, -direction.z});
        colors.insert(colors.end(), {color.r, color.g, color.b});
    };
    engine::forEachComponent<engine::Light>([&](const engine::Light& light) {
        // The limit covers all types together and takes lights in the order the engine visits
        // them. It keeps the counts within the shader's arrays of 8 and the local arrays of
        // setLightsOf.
        if (!light.activeAndEnabled() || count == kMaxLights) return;
        ++count;
        const engine::Transform& t = light.transform();
        const Color color = light.color * light.intensity;
        if (light.type == engine::Light::Type::Directional) {
            addDirectional(t.forward(), color);
            return;
        }
        const bool spot = light.type == engine::Light::Type::Spot;
        // The cosine of half the opening angle: 60 degrees gives cos 30, about 0.866. A vertex is
        // lit when the cosine of its angle off the axis is at least that.
        const float cone = spot ? std::cos(light.spotAngle * 0.5f * 3.14159265f / 180.0f) : kNoCone;
        // setLightsOf divides by the range, so it is kept above zero.
        points_.push_back({t.position(), color, std::max(light.range, 0.001f), t.forward(), cone});
    });
    if (count == 0) {
        // A scene without lights still shows its shapes: a soft light from above and behind the viewer.
        addDirectional(engine::normalized(Vec3{0.3f, -1.0f, 0.6f}), Color{0.8f, 0.8f, 0.8f, 1});
    }
    // Counted from the list, three floats a light, because the fallback light above is not in
    // count.
    const int directional = static_cast<int>(toLight.size() / 3);
    lit_.set("directionalCount", directional);
    if (directional > 0) {
        // The location of element 0 stands for the array, so one call fills all the entries in
        // use.
        glUniform3fv(lit_.uniform("directionalToLight[0]"), directional, toLight.data());
        glUniform3fv(lit_.uniform("directionalColor[0]"), directional, colors.data());
    }
}

// A point or spot light lights the meshes whose boxes lie within its range.
void SceneRenderer::setLightsOf(const MeshItem& item) const {
    float position[kMaxLights * 3];
    float color[kMaxLights * 3];
    float inverseRange[kMaxLights];
    float axis[kMaxLights * 3];
    float cosCone[kMaxLights];
    int count = 0;
    for (const PointLight& light : points_) {
        // Clamping the light's position to the box gives the box's nearest point. With a box from
        // 0 to 1 along x and a light at 3 with range 1.5, that point is 1 and the distance 2, so
        // the light is skipped. A light inside the box has distance 0.
        const Vec3 nearest = engine::min(engine::max(light.position, item.bounds.min()), item.bounds.max());
        if (engine::distance(nearest, light.position) > light.range) continue;
        // Copies three floats starting at x, which relies on x, y and z lying next to each other
        // in Vec3.
        std::copy_n(&light.position.x, 3, &position[count * 3]);
        const float rgb[3] = {light.color.r, light.color.g, light.color.b};
        std::copy_n(rgb, 3, &color[count * 3]);
        inverseRange[count] = 1.0f / light.range;
        std::copy_n(&light.axis.x, 3, &axis[count * 3]);
        cosCone[count] = light.cosCone;
        ++count;
    }
    // Sent even when it is zero, or the lights of the mesh drawn before would stay in force. The
    // arrays may then keep old values, since the shader reads no further than the count.
    lit_.set("pointCount", count);
    if (count == 0) return;
    glUniform3fv(lit_.uniform("pointPosition[0]"), count, position);
    glUniform3fv(lit_.uniform("pointColor[0]"), count, color);
    glUniform1fv(lit_.uniform("pointInverseRange[0]"), count, inverseRange);
    glUniform3fv(lit_.uniform("pointAxis[0]"), count, axis);
    glUniform1fv(lit_.uniform("pointCosCone[0]"), count, cosCone);
}

// Sets what differs from mesh to mesh. The camera, ambient and directional values are set once in
// draw, which must also have made lit_ the current program.
void SceneRenderer::drawMesh(const MeshItem& item) {
    const engine::Material& m = item.renderer->drawnMaterial();
    setLightsOf(item);
    lit_.set("model", item.model);
    const std::array<float, 9> normalMatrix = normalMatrixOf(item.model);
    glUniformMatrix3fv(lit_.uniform("normalMatrix"), 1, GL_FALSE, normalMatrix.data());
    lit_.set("baseColor", m.color.r, m.color.g, m.color.b, std::clamp(m.color.a, 0.0f, 1.0f));
    lit_.set("emission", m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
    // Closed shapes hide their back faces. The left-handed view mirrors the right-handed winding,
    // and a mirroring scale mirrors it back.
    if (item.shape == engine::PrimitiveMesh::Plane) {
        // A plane is open and can be seen from both sides; the vertex shader turns its normal
        // towards the eye.
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    }
    meshFor(item.shape).draw();
    ++drawnMeshes_;
}

// Lays one quad between each two neighbouring points, so fewer than two points draw nothing.
// widths and colors need an entry for each point.
void SceneRenderer::ribbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, Vec3 eye) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i];
        const Vec3 b = points[i + 1];
        // At right angles to both the segment and the direction to the eye, so the quad shows its
        // flat side. A segment along +x seen from -z gives (0, 1, 0); with a width of 0.2 the
        // edges lie 0.1 above and below it.
        const Vec3 side = engine::normalized(engine::cross(b - a, eye - (a + b) * 0.5f));
        const Vec3 sa = side * (widths[i] * 0.5f);
        const Vec3 sb = side * (widths[i + 1] * 0.5f);
        const Vec3 corners[4] = {a + sa, b + sb, b - sb, a - sa};
        // The quad has a single colour, the average of its ends, so a fade runs in steps. Texture
        // 0 stands for plain white.
        batch_.quad(corners, engine::lerp(colors[i], colors[i + 1], 0.5f), 0);
    }
}

void SceneRenderer::drawLine(const engine::LineRenderer& line, Vec3 eye) {
    std::vector<Vec3> points;
    const engine::Transform& t = line.transform();
    // Positions not in world space are relative to the line's own transform.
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
        // The share of its life a point has left: with a trail time of 2, an age of 0.5 leaves
        // 0.75 of the width and alpha. A time of zero or less leaves nothing to see.
        const float left = trail.time > 0 ? std::clamp(1.0f - age / trail.time, 0.0f, 1.0f) : 0.0f;
        points.push_back(p);
        widths.push_back(trail.width * left);
        colors.push_back({base.r, base.g, base.b, base.a * left});
    };
    for (const engine::TrailRenderer::Point& p : trail.points()) add(p.position, p.age);
    // Joins the last recorded point to where the object is now, at full width.
    if (!points.empty()) add(trail.transform().position(), 0.0f);
    ribbon(points, widths, colors, eye);
}

void SceneRenderer::draw(const engine::Camera& camera, float aspect) {
    drawnMeshes_ = 0;
    const Mat4 vp = viewProjection(camera, aspect);
    const Vec3 eye = camera.transform().position();
    std::vector<MeshItem> items = gatherMeshes(eye);
    dropHidden(items, vp, eye);
    // Puts the transparent meshes in one block at the end, so the loop below switches to blending
    // once. Drawing opaque ones from the front lets the depth test reject covered pixels, and ties
    // keep the order in which they were gathered.
    std::stable_sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        const engine::Material& ma = a.renderer->drawnMaterial();
        const engine::Material& mb = b.renderer->drawnMaterial();
        const bool ta = isTransparent(ma);
        const bool tb = isTransparent(mb);
        if (ta != tb) return !ta;
        if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
        return ta ? a.distance > b.distance : a.distance < b.distance;  // blended back to front, others front to back
    });

    // An earlier draw leaves blending on, so the state for opaque meshes is set anew.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Uniform calls act on the current program, so this comes before the values below.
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
            // Blended surfaces are still tested against the opaque depth, but must not block
            // others drawn after them.
            glDepthMask(GL_FALSE);
        }
        drawMesh(item);
    }

    glDisable(GL_CULL_FACE);
    // Set again because the loop turns blending on only if it meets a transparent mesh.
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
    // Additive blending: particles brighten what is behind them, and their order does not affect
    // the sum. The blend function in force when the batch sends its quads applies to all of them,
    // so each mode gets its own begin and end.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    batch_.begin(vp);
    particles_.draw(batch_, ct.right(), ct.up());
    batch_.end();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch_.begin(vp);
    ui_.drawWorldUi();
    batch_.end();
    // Clearing the depth buffer obeys this mask, so leaving it off would keep old depth values in
    // the next frame.
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
