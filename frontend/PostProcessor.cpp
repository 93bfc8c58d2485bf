/*
 * Renders the scene off screen and turns it into the final window picture. beginScene sizes the
 * targets and binds the one to draw into; the caller draws the scene; finish then resolves
 * multisampling, extracts and blurs the bright parts at half size, and composites everything into
 * the window's framebuffer. build must have succeeded before finish, and each call needs the
 * OpenGL context current. finish relies on the size and sample count that beginScene stored.
 */
#include "frontend/PostProcessor.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// Makes one triangle from the vertex number alone: vertices 0, 1 and 2 land at (-1,-1), (3,-1) and
// (-1,3), which covers the whole screen, with uv running from 0 to 1 across the visible part.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Scales the whole colour by the share of its brightest channel above the threshold, so the hue
// stays. With brightness 1.5 and threshold 1.0 a third is kept, leaving 0.5 in that channel. The
// 0.0001 avoids dividing by zero on black.
const char* kBrightFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D scene;
uniform float threshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(scene, uv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float keep = max(brightness - threshold, 0.0) / max(brightness, 0.0001);
    fragColor = vec4(c * keep, 1.0);
}
)";

// One direction of a separable blur: nine samples along step. The centre weight plus twice the
// other four comes to about 1, so blurring neither brightens nor darkens.
const char* kBlurFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D source;
uniform vec2 step;
out vec4 fragColor;
void main() {
    const float weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 sum = texture(source, uv).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(source, uv + step * float(i)).rgb * weights[i];
        sum += texture(source, uv - step * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

// The order matters: bloom is added before exposure and so is exposed with the scene, and the
// vignette comes last, so grading does not alter its colour. Contrast pivots on 0.5: at 1.5, a
// value of 0.7 becomes 0.8. Multiplying the x distance by the aspect keeps the vignette round in a
// wide window.
const char* kCompositeFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D scene;
uniform sampler2D bloom;
uniform float bloomIntensity;
uniform vec3 bloomTint;
uniform float exposure;
uniform float contrast;
uniform float saturation;
uniform vec3 colorFilter;
uniform float vignetteIntensity;
uniform vec2 vignetteCenter;
uniform vec3 vignetteColor;
uniform float vignetteSmoothness;
uniform float aspect;
out vec4 fragColor;
void main() {
    vec3 c = texture(scene, uv).rgb;
    c += texture(bloom, uv).rgb * bloomIntensity * bloomTint;
    c *= exposure * colorFilter;
    c = (c - 0.5) * contrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, saturation);
    vec2 d = (uv - vignetteCenter) * vec2(aspect, 1.0);
    float edge = smoothstep(0.8 - vignetteSmoothness, 0.8 + vignetteSmoothness, length(d) * 1.2);
    c = mix(c, vignetteColor, clamp(edge * vignetteIntensity, 0.0, 1.0));
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

PostProcessor::~PostProcessor() {
    release();
    // Stays zero when build stopped at a shader error, so there may be nothing to delete.
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

std::string PostProcessor::build() {
    for (auto [program, fragment] : {std::pair{&bright_, kBrightFragment}, {&blur_, kBlurFragment},
                                     {&composite_, kCompositeFragment}}) {
        std::string error = program->build(kFullScreenVertex, fragment);
        if (!error.empty()) return error;
    }
    // The core profile refuses to draw without a vertex array bound, even though the full-screen
    // triangle reads no attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    return {};
}

void PostProcessor::release() {
    for (Target* t : {&multisampled_, &scene_, &bloom_[0], &bloom_[1]}) {
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        // The multisampled colour is a renderbuffer while the others are textures. Their names
        // come from separate sets, so each needs its own delete call.
        if (t == &multisampled_) {
            if (t->color) glDeleteRenderbuffers(1, &t->color);
        } else if (t->color) {
            glDeleteTextures(1, &t->color);
        }
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
        *t = Target{};
    }
}

// Leaves the new framebuffer bound. The contents are undefined until something clears or draws
// them.
void PostProcessor::makeTextureTarget(Target& target, int width, int height, bool withDepth) {
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    // Half floats keep values above 1, which the bright pass and the exposure can still use; the
    // clamp comes only in the composite.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The blur samples beyond the border near an edge; clamping repeats the edge pixel instead of
    // bringing in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
}

void PostProcessor::resize(int width, int height, int samples) {
    // Called for every scene, so the targets are rebuilt only when the size or sample count
    // changes or none exist yet.
    if (width == width_ && height == height_ && samples == samples_ && scene_.framebuffer) return;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    // The scene texture needs its own depth only when it is drawn into directly; with
    // multisampling the depth sits beside the samples.
    makeTextureTarget(scene_, width, height, samples == 0);
    for (Target& target : bloom_) makeTextureTarget(target, std::max(1, width / 2), std::max(1, height / 2), false);
    if (samples > 0) {
        glGenFramebuffers(1, &multisampled_.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer);
        glGenRenderbuffers(1, &multisampled_.color);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampled_.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampled_.color);
        glGenRenderbuffers(1, &multisampled_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampled_.depth);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampled_.depth);
    }
}

void PostProcessor::beginScene(int width, int height, int samples, float r, float g, float b) {
    resize(width, height, samples);
    // Must follow resize, which leaves another framebuffer bound whenever it rebuilds the targets.
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? multisampled_.framebuffer : scene_.framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws with the viewport, vertex array and texture unit 0 that finish has set. source must not be
// the texture attached to framebuffer, as reading and writing one texture in the same draw is
// undefined; hence the two bloom targets.
void PostProcessor::blurInto(GLuint framebuffer, GLuint source, float dx, float dy) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    blur_.use();
    blur_.set("source", 0);
    blur_.set("step", dx, dy);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostProcessor::finish(const PostSettings& settings) {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer);
        // Resolves the samples into the scene texture, as the shaders read a plain sampler2D. The
        // two rectangles must be of equal size for a multisampled source. Only colour is copied,
        // since no later pass reads depth.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Depth testing and blending stay off after finish, so whoever draws next must turn on what it
    // needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glActiveTexture(GL_TEXTURE0);

    const int bloomWidth = std::max(1, width_ / 2);
    const int bloomHeight = std::max(1, height_ / 2);
    glViewport(0, 0, bloomWidth, bloomHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, bloom_[0].framebuffer);
    glClearColor(0, 0, 0, 1);
    // Cleared even with no passes, so the composite samples black rather than undefined contents.
    glClear(GL_COLOR_BUFFER_BIT);
    if (settings.bloomPasses > 0) {
        bright_.use();
        bright_.set("scene", 0);
        bright_.set("threshold", settings.bloom.threshold);
        glBindTexture(GL_TEXTURE_2D, scene_.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        for (int pass = 0; pass < settings.bloomPasses; ++pass) {
            // Each pass reaches further: at 640 texels wide the steps are 1/640, then 2/640.
            // Across goes into target 1 and down comes back into target 0, so the result is in
            // bloom_[0] after any number of passes.
            const float spread = static_cast<float>(pass + 1);
            blurInto(bloom_[1].framebuffer, bloom_[0].color, spread / static_cast<float>(bloomWidth), 0.0f);
            blurInto(bloom_[0].framebuffer, bloom_[1].color, 0.0f, spread / static_cast<float>(bloomHeight));
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    composite_.use();
    composite_.set("scene", 0);
    composite_.set("bloom", 1);
    const engine::Bloom& bloom = settings.bloom;
    composite_.set("bloomIntensity", settings.bloomPasses > 0 ? bloom.intensity : 0.0f);
    composite_.set("bloomTint", bloom.tint.r, bloom.tint.g, bloom.tint.b);
    const engine::ColorAdjustments& adjust = settings.adjustments;
    // Inactive adjustments are replaced by neutral values, so one shader serves both cases.
    const bool adjusting = adjust.active;
    // Exposure counts in stops, so 1 doubles the light and -1 halves it. Contrast and saturation
    // are percentages around zero: 20 gives a factor of 1.2, and a saturation of -100 gives 0,
    // which is grey.
    composite_.set("exposure", adjusting ? std::exp2(adjust.postExposure) : 1.0f);
    composite_.set("contrast", adjusting ? 1.0f + adjust.contrast / 100.0f : 1.0f);
    composite_.set("saturation", adjusting ? 1.0f + adjust.saturation / 100.0f : 1.0f);
    const engine::Color filter = adjusting ? adjust.colorFilter : engine::Color::white();
    composite_.set("colorFilter", filter.r, filter.g, filter.b);
    const engine::Vignette& vignette = settings.vignette;
    composite_.set("vignetteIntensity", vignette.active ? vignette.intensity : 0.0f);
    composite_.set("vignetteCenter", vignette.center.x, vignette.center.y);
    composite_.set("vignetteColor", vignette.color.r, vignette.color.g, vignette.color.b);
    // The lower limit keeps the two smoothstep edges apart, since its result is undefined when
    // they are equal.
    composite_.set("vignetteSmoothness", std::clamp(vignette.smoothness, 0.01f, 1.0f) * 0.5f);
    composite_.set("aspect", static_cast<float>(width_) / static_cast<float>(std::max(height_, 1)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom_[0].color);
    // Back to unit 0 for the scene, which also leaves that unit active for later texture binds.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace frontend
