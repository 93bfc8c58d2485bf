/*
 * Checks the PNG writer from both ends: its checksums against known values, and its whole output
 * by decoding it with PngReader. The images come from pattern(), and errors are reported as text,
 * with an empty string for success.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/PngReader.h"
#include "frontend/PngWriter.h"

using frontend::PngReader;
using frontend::PngWriter;

namespace {

// Gives each channel its own formula, so that swapped channels, rows or columns show up as
// differences. Values wrap at 256: x = 37 gives a red of 259 - 256 = 3.
std::vector<uint8_t> pattern(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13),
                                     static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x)});
        }
    }
    return rgba;
}

}  // namespace

TEST(PngWriterTest, ChecksumsMatchTheirStandardCheckValues) {
    const std::string digits = "123456789";
    EXPECT_EQ(PngWriter::crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(PngWriter::adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()), 0x11E60398u);
}

// A decoder that knows nothing of the writer reads back every pixel, for images that fit one
// stored block and for ones that need many.
TEST(PngWriterTest, ADecoderReadsBackEveryPixel) {
    // With 4 bytes a pixel and one filter byte a row, 300 x 120 comes to 144,120 bytes. A stored
    // deflate block holds at most 65,535, so this image needs at least three.
    for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {300, 120}}) {
        const std::vector<uint8_t> rgba = pattern(width, height);
        const frontend::DecodedImage decoded = PngReader::readBytes(PngWriter::encode(width, height, rgba));
        ASSERT_EQ(decoded.error, "") << width << "x" << height;
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.rgba, rgba) << width << "x" << height;
    }
}

TEST(PngWriterTest, RefusesPixelsThatDoNotFitTheSize) {
    // A 4 x 4 image needs 64 bytes of RGBA, not 10.
    const std::string error = PngWriter::writeFile("/tmp/never-written.png", 4, 4, std::vector<uint8_t>(10));
    EXPECT_NE(error, "");
}
