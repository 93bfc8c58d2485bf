#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace frontend {

// An RGBA texture, uploaded from 8-bit pixels (top row first) and drawn with linear filtering.
class Texture {
public:
    Texture(int width, int height, const std::vector<uint8_t>& rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_;
    int height_;
};

}  // namespace frontend
