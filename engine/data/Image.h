/*
 * Describes a picture by its size and the file it came from, without holding pixels. The size is
 * fixed at construction; the file path stays empty until setFile is called.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A picture: its size is read from the PNG header.
class Image : public Asset {
public:
    Image(std::string path, int width, int height) : Asset(std::move(path)), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    const std::filesystem::path& file() const { return file_; }
    void setFile(std::filesystem::path file) { file_ = std::move(file); }

    // Throws a Failure when the file cannot be read or is not a PNG.
    static std::unique_ptr<Image> fromPngFile(const std::string& path, const std::filesystem::path& file);

private:
    int width_;
    int height_;
    std::filesystem::path file_;
};

}  // namespace engine
