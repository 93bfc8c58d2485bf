#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frontend/PngReader.h"
#include "frontend/Texture.h"

namespace engine {
class Image;
}

namespace frontend {

// Textures of the engine's images (read from their PNG files once) and of rendered text (kept
// while they are drawn, dropped after a frame without use).
class TextureCache {
public:
    // nullptr when the picture cannot be read (logged once).
    const Texture* image(const engine::Image& image);
    const Texture* text(const std::string& key, const std::function<DecodedImage()>& make);
    void endFrame();

    size_t textCount() const { return texts_.size(); }

private:
    struct TextEntry {
        std::unique_ptr<Texture> texture;
        bool used = true;
    };
    std::map<std::string, std::unique_ptr<Texture>> images_;
    std::map<std::string, TextEntry> texts_;
};

}  // namespace frontend
