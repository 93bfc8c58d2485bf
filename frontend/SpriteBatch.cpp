/*
 * Collects coloured, textured quads in memory and draws them in few calls. begin sets the shader
 * and matrix, quad and rect append vertices, and a change of texture or end sends what is pending.
 * Quads are drawn in the order they were added, which blending relies on. Blend and depth state
 * are left to the caller, and what is in force at the time of sending applies.
 */
#include "frontend/SpriteBatch.h"

#include <cstddef>

namespace frontend {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = texture(image, vUv) * vColor; }
)";

}  // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::~SpriteBatch() {
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

std::string SpriteBatch::build() {
    std::string error = shader_.build(kVertexShader, kFragmentShader);
    if (!error.empty()) return error;
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The attribute pointers below remember the buffer bound at this moment, so it has to be bound
    // first. Their indices match the locations in the vertex shader.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // A single white texel leaves the vertex colour unchanged, so quads without an image can use
    // the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default filter expects mipmaps; without this the texture would be incomplete and sample
    // as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return {};
}

void SpriteBatch::begin(const Mat4& viewProjection) {
    shader_.use();
    shader_.set("viewProjection", viewProjection);
    // Texture unit 0, the one flush binds to.
    shader_.set("image", 0);
    currentTexture_ = whiteTexture_;
    vertices_.clear();
}

void SpriteBatch::quad(const engine::Vec3 (&corners)[4], engine::Color color, GLuint texture, UvRect uv) {
    const GLuint wanted = texture ? texture : whiteTexture_;
    if (wanted != currentTexture_) {
        // The pending quads need the old texture, so they are sent before it is replaced.
        flush();
        currentTexture_ = wanted;
    }
    const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must run round
    // the edge in order.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        const engine::Vec3& p = corners[i];
        vertices_.push_back({p.x, p.y, p.z, us[i], vs[i], color.r, color.g, color.b, color.a});
    }
}

void SpriteBatch::rect(engine::Vec2 min, engine::Vec2 size, engine::Color color, GLuint texture, UvRect uv) {
    // Starts at the corner with the greatest y, which gets u0 and v0. With min (10, 20) and size
    // (30, 40) that is (10, 60).
    const engine::Vec3 corners[4] = {{min.x, min.y + size.y, 0},
                                     {min.x + size.x, min.y + size.y, 0},
                                     {min.x + size.x, min.y, 0},
                                     {min.x, min.y, 0}};
    quad(corners, color, texture, uv);
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Gives the buffer new storage each time, so the driver need not wait for an earlier draw to
    // finish reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void SpriteBatch::end() { flush(); }

}  // namespace frontend
