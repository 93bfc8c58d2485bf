#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// Encodes 8-bit RGBA pixels as a PNG file: no filtering, the image data in stored (uncompressed)
// deflate blocks. Big files, but no compression library and nothing to get wrong.
class PngWriter {
public:
    // rgba holds width * height * 4 bytes, top row first.
    static std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& rgba);
    // Empty on success, else what went wrong.
    static std::string writeFile(const std::filesystem::path& file, int width, int height,
                                 const std::vector<uint8_t>& rgba);

    static uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t adler32(const uint8_t* data, size_t size);
};

}  // namespace frontend
