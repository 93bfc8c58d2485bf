#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// A picture decoded to 8-bit RGBA, top row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string error;  // empty when it was read
};

// Reads any PNG file (through libpng) into RGBA.
class PngReader {
public:
    static DecodedImage readFile(const std::filesystem::path& file);
    static DecodedImage readBytes(const std::vector<uint8_t>& bytes);
};

}  // namespace frontend
