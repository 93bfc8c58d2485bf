#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "frontend/Mat4.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

// Textured, tinted quads streamed to the GPU in batches: lines, trails, particles, UI and text.
// A quad's texture is sampled with v = 0 at its first two corners (the top row of a picture).
// The part of a texture a quad shows.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    std::string build();
    void begin(const Mat4& viewProjection);
    // Corners in order: top-left, top-right, bottom-right, bottom-left. texture 0: plain colour.
    void quad(const engine::Vec3 (&corners)[4], engine::Color color, GLuint texture = 0, UvRect uv = {});
    // A rectangle in the z = 0 plane of the current transform, min at its bottom-left.
    void rect(engine::Vec2 min, engine::Vec2 size, engine::Color color, GLuint texture = 0, UvRect uv = {});
    void end();

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void flush();

    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint currentTexture_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace frontend
