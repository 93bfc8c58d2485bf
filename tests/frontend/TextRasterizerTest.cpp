/*
 * Renders short rich texts with the installed font and judges the images by size and by counted
 * pixels, not by exact shapes, which leaves room for differences between font versions. Each test
 * opens the rasterizer in SetUp(), then render() parses the text at size 32 in white and draws it.
 * A wrap width of 0 leaves lines unwrapped.
 */
#include <gtest/gtest.h>

#include "frontend/TextRasterizer.h"

using engine::Color;
using frontend::DecodedImage;
using frontend::RichTextRuns;
using frontend::TextRasterizer;

namespace {

// scripts/deps installs the font; without it every test here fails, naming the package.
class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(text.open(), ""); }

    DecodedImage render(const char* richText, float wrap = 0.0f) {
        return text.render(RichTextRuns::parse(richText, Color::white(), 32), wrap);
    }
    // Counts pixels more than half opaque. Alpha is the fourth byte of each pixel, hence the start
    // at 3.
    static size_t ink(const DecodedImage& image) {
        size_t count = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] > 128;
        return count;
    }

    TextRasterizer text;
};

}  // namespace

TEST_F(TextRasterizerTest, ChineseAndLatinTextLeaveInk) {
    for (const char* sample : {"你好世界", "Vaultmere"}) {
        const DecodedImage image = render(sample);
        ASSERT_EQ(image.error, "");
        EXPECT_GT(image.width, 60) << sample;
        EXPECT_GT(ink(image), 150u) << sample;
    }
}

TEST_F(TextRasterizerTest, LinesBreakAtNewlinesAndBeforeTheWrapWidth) {
    const DecodedImage one = render("实验室实验室");
    const DecodedImage two = render("实验室\n实验室");
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_LT(two.width, one.width * 2 / 3);
    // Room for 60 % of six equally wide characters, about 3.6, so three fit on each line and the
    // height matches the text broken by hand.
    const float wrap = static_cast<float>(one.width) * 0.6f;
    const DecodedImage wrapped = render("实验室实验室", wrap);
    EXPECT_LE(static_cast<float>(wrapped.width), wrap);
    EXPECT_EQ(wrapped.height, two.height);
    // One pixel more than the first two words need, so rounding cannot push "beta" down as well,
    // which would make three lines.
    const DecodedImage words = render("alpha beta gamma", static_cast<float>(render("alpha beta").width) + 1.0f);
    EXPECT_EQ(words.height, two.height);  // "gamma" moves down whole
}

TEST_F(TextRasterizerTest, ColourTagsColourTheInk) {
    const DecodedImage image = render("<color=#ff0000>红</color>");
    size_t red = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // Nearly opaque pixels only, since the soft edges of glyphs say little about the colour.
        red += image.rgba[i + 3] > 200 && image.rgba[i] > 200 && image.rgba[i + 1] < 40;
    }
    EXPECT_GT(red, 50u);
}
