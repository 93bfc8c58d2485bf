/*
 * Checks the step from tagged text to styled runs, and the reading of a font lookup's answer.
 * parse() starts from a base colour and size, which tags change until they are closed; a run ends
 * where the style changes or a line breaks.
 */
#include <gtest/gtest.h>

#include "frontend/FontLocator.h"
#include "frontend/RichTextRuns.h"

using engine::Color;
using frontend::RichTextRuns;

TEST(RichTextRunsTest, TagsSplitTheTextIntoStyledRuns) {
    // No text stands between the closing colour and bold tags, so they add no empty run and the
    // count stays at five.
    const auto runs = RichTextRuns::parse("a<b>b<color=#ff0000>c</color></b><size=10>d</size>e", Color::white(), 20);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].size, 10.0f);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].size, 20.0f);
    EXPECT_EQ(runs[4].color, Color::white());
    EXPECT_FALSE(runs[4].bold);
}

TEST(RichTextRunsTest, LineBreaksStandAloneAndOtherAngleBracketsStay) {
    // The sprite tag is dropped but still splits the text around it, while the bracket in "x < y"
    // opens no tag and is kept.
    const auto runs = RichTextRuns::parse("你好\nx < y<sprite name=coin>!", Color::white(), 20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "你好");
    EXPECT_TRUE(runs[1].isLineBreak());
    EXPECT_EQ(runs[2].text, "x < y");
    EXPECT_EQ(runs[3].text, "!");
}

TEST(RichTextRunsTest, HexColoursWithAndWithoutAlpha) {
    Color c;
    ASSERT_TRUE(RichTextRuns::parseHexColor("#336699", c));
    // Hex 66 is 102, and 102 / 255 = 0.4. Without alpha digits the colour is opaque.
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_EQ(c.a, 1.0f);
    ASSERT_TRUE(RichTextRuns::parseHexColor("#00000080", c));
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    for (const char* bad : {"336699", "#3366", "#33669z", ""}) EXPECT_FALSE(RichTextRuns::parseHexColor(bad, c)) << bad;
}

TEST(FontLocatorTest, AFallbackWithoutChineseNamesThePackage) {
    // The answer holds the file, the face's index within that file and the family name, separated
    // by bars. A well-formed answer is still an error when the family is not one with Chinese
    // glyphs.
    const frontend::FontFace found = frontend::FontLocator::parseAnswer("/f/NotoSansCJK-Regular.ttc|2|Noto Sans CJK SC");
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(found.file, "/f/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(found.index, 2);
    for (const char* answer : {"/f/DejaVuSans.ttf|0|DejaVu Sans", ""}) {
        EXPECT_NE(frontend::FontLocator::parseAnswer(answer).error.find("fonts-noto-cjk"), std::string::npos) << answer;
    }
}
