/*
 * Reads the size of a picture from the fixed start of a PNG file, leaving the pixels undecoded.
 */
#include "engine/data/Image.h"

#include <cstdint>

#include "engine/core/Failure.h"
#include "engine/data/FileBytes.h"

namespace engine {

namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Highest byte first: 00 00 02 80 (hex) gives 640.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::unique_ptr<Image> Image::fromPngFile(const std::string& path, const std::filesystem::path& file) {
    const std::string bytes = readWholeFile(file);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height at offsets 16 and 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        throw Failure(file.string() + " is not a PNG image");
    }
    auto image = std::make_unique<Image>(path, static_cast<int>(bigEndian32(bytes, 16)),
                                         static_cast<int>(bigEndian32(bytes, 20)));
    image->setFile(file);
    return image;
}

}  // namespace engine
