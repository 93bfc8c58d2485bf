#pragma once

#include <epoxy/gl.h>

#include <string>

#include "frontend/PostSettings.h"
#include "frontend/ShaderProgram.h"

namespace frontend {

// The scene is drawn into an off-screen HDR target (multisampled when anti-aliasing is on),
// then one pass writes it to the window with bloom, colour adjustments and the vignette.
class PostProcessor {
public:
    PostProcessor() = default;
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    std::string build();
    // Binds the scene target for this size and sample count, cleared to the colour.
    void beginScene(int width, int height, int samples, float r, float g, float b);
    // Resolves, blooms and writes the result into the window's framebuffer.
    void finish(const PostSettings& settings);

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;  // texture, or renderbuffer when multisampled
        GLuint depth = 0;
    };
    void resize(int width, int height, int samples);
    void release();
    void blurInto(GLuint framebuffer, GLuint source, float dx, float dy);
    static void makeTextureTarget(Target& target, int width, int height, bool withDepth);

    ShaderProgram bright_;
    ShaderProgram blur_;
    ShaderProgram composite_;
    GLuint emptyVertexArray_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    Target multisampled_;
    Target scene_;
    Target bloom_[2];
};

}  // namespace frontend
