/*
 * Both readers start libpng's simplified API on a fresh png_image and hand it to finish, which
 * checks that start, decodes and frees. Failure comes back as text in error with an empty picture,
 * never as an exception from libpng.
 */
#include "frontend/PngReader.h"

#include <png.h>

#include <cstring>

namespace frontend {

namespace {

DecodedImage finish(png_image& image) {
    DecodedImage result;
    if (PNG_IMAGE_FAILED(image)) {
        result.error = image.message;
        png_image_free(&image);
        return result;
    }
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 4 bytes a
    // pixel here, whatever the file stores.
    image.format = PNG_FORMAT_RGBA;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        result.error = image.message;
        result.rgba.clear();
        result.width = result.height = 0;
    }
    png_image_free(&image);
    return result;
}

// libpng requires the structure zeroed and its version set before a read begins.
png_image freshImage() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

DecodedImage PngReader::readFile(const std::filesystem::path& file) {
    png_image image = freshImage();
    png_image_begin_read_from_file(&image, file.c_str());
    DecodedImage result = finish(image);
    // Only the file reader knows the path, so it is put before libpng's message here.
    if (!result.error.empty()) result.error = file.string() + ": " + result.error;
    return result;
}

DecodedImage PngReader::readBytes(const std::vector<uint8_t>& bytes) {
    png_image image = freshImage();
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    return finish(image);
}

}  // namespace frontend
