/*
 * Keeps two maps of textures: images by file path, held for the cache's lifetime, and text by a
 * key the caller composes. Looking up a text marks it as used; endFrame() drops the unmarked ones
 * and clears the marks, so call it once after a frame's drawing.
 */
#include "frontend/TextureCache.h"

#include "engine/core/World.h"
#include "engine/data/Image.h"

namespace frontend {

const Texture* TextureCache::image(const engine::Image& image) {
    const std::string key = image.file().string();
    const auto found = images_.find(key);
    if (found != images_.end()) return found->second.get();
    const DecodedImage decoded = PngReader::readFile(image.file());
    // The slot is made even when reading failed; its null answers later calls without another read
    // or warning.
    std::unique_ptr<Texture>& slot = images_[key];
    if (decoded.error.empty()) {
        slot = std::make_unique<Texture>(decoded.width, decoded.height, decoded.rgba);
    } else {
        engine::log().warning("front end: " + decoded.error);
    }
    return slot.get();
}

const Texture* TextureCache::text(const std::string& key, const std::function<DecodedImage()>& make) {
    const auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.used = true;
        return found->second.texture.get();
    }
    const DecodedImage picture = make();
    // A new entry starts as used, so it survives the endFrame() of the frame that made it.
    TextEntry& entry = texts_[key];
    if (picture.error.empty() && picture.width > 0 && picture.height > 0) {
        entry.texture = std::make_unique<Texture>(picture.width, picture.height, picture.rgba);
    }
    return entry.texture.get();
}

void TextureCache::endFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace frontend
