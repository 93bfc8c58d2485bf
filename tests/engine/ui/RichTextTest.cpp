/*
 * Checks how rich text markup is reduced to plain text and how a label's limit on visible
 * characters cuts it. Each test drives a single label through a table of cases, assigning a public
 * field and then reading the results, so these must follow the current fields and not an earlier
 * case. Non-ASCII text is spelled as UTF-8 byte escapes, which makes a count of bytes differ from
 * the expected count of code points.
 */
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/RichTextMarkup.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class RichTextTest : public EngineTest {};

TEST_F(RichTextTest, RichTextPlainTextDropsKnownTagsOnlyAndCountsCodePoints) {
    struct Case {
        const char* rich;
        const char* plain;
        size_t characters;
    };
    // Tags are judged one by one, not as pairs: <color=red> is no valid opening and stays, yet its
    // </color> is still dropped, leaving 11 + 1 = 12 characters. A sprite leaves no placeholder,
    // and \r\n counts as two.
    const Case cases[] = {
        {"<b>Hi</b> <i>there</i>", "Hi there", 8},
        {"<color=#ff0000>\xE7\xBA\xA2\xE8\x89\xB2</color>\xE6\x96\x87\xE5\xAD\x97", "\xE7\xBA\xA2\xE8\x89\xB2\xE6\x96\x87\xE5\xAD\x97", 4},
        {"<size=24>\xE5\xA4\xA7</size><i>\xF0\x9F\x98\x80</i>", "\xE5\xA4\xA7\xF0\x9F\x98\x80", 2},
        {"<color=#11223344>ok</color><size=12.5>!</size>", "ok!", 3},
        {"<sprite name=coin> x3", " x3", 3},
        {"room <sprite=0>.", "room .", 6},
        {"line\r\nnext", "line\r\nnext", 10},
        // Not markup: kept as written.
        {"a < b, <3 and <unknown>", "a < b, <3 and <unknown>", 23},
        {"<color=red>x</color>", "<color=red>x", 12},
        {"<size=>x<size=1.>y", "<size=>x<size=1.>y", 18},
        {"<b", "<b", 2},
        {"<sprite=>x<sprite=a>", "<sprite=>x<sprite=a>", 20},
        {"<b>unclosed", "unclosed", 8},
    };
    RichTextLabel& label = createObject("Label").addComponent<RichTextLabel>();
    for (const Case& c : cases) {
        label.text = c.rich;
        EXPECT_EQ(label.plainText(), c.plain) << c.rich;
        // Going past the label to the markup code shows that both strip the same source alike.
        EXPECT_EQ(RichTextMarkup::plainText(c.rich), c.plain) << c.rich;
        EXPECT_EQ(label.characterCount(), c.characters) << c.rich;
    }
}

TEST_F(RichTextTest, MaxVisibleCharactersTypesOutCodePointsAndKeepsEveryTag) {
    struct Case {
        int maxVisible;
        size_t visibleCount;
        const char* visiblePlain;
        const char* visibleRich;
    };
    // "你好, world😀": ten characters.
    const char* text = "<b>\xE4\xBD\xA0\xE5\xA5\xBD</b>, <color=#00ff00>world</color>\xF0\x9F\x98\x80";
    // Only text uses up the limit. With 3, the two Han characters and the comma fit, the space and
    // "world" go, and the colour pair stays behind empty so the markup remains balanced. Both -1
    // and -7 show everything, and 500 is capped at the 10 characters there are.
    const Case cases[] = {
        {-1, 10, "\xE4\xBD\xA0\xE5\xA5\xBD, world\xF0\x9F\x98\x80", text},
        {0, 0, "", "<b></b><color=#00ff00></color>"},
        {1, 1, "\xE4\xBD\xA0", "<b>\xE4\xBD\xA0</b><color=#00ff00></color>"},
        {3, 3, "\xE4\xBD\xA0\xE5\xA5\xBD,", "<b>\xE4\xBD\xA0\xE5\xA5\xBD</b>,<color=#00ff00></color>"},
        {9, 9, "\xE4\xBD\xA0\xE5\xA5\xBD, world", "<b>\xE4\xBD\xA0\xE5\xA5\xBD</b>, <color=#00ff00>world</color>"},
        {10, 10, "\xE4\xBD\xA0\xE5\xA5\xBD, world\xF0\x9F\x98\x80", text},
        {500, 10, "\xE4\xBD\xA0\xE5\xA5\xBD, world\xF0\x9F\x98\x80", text},
        {-7, 10, "\xE4\xBD\xA0\xE5\xA5\xBD, world\xF0\x9F\x98\x80", text},
    };
    RichTextLabel& label = createObject("Label").addComponent<RichTextLabel>();
    label.text = text;
    for (const Case& c : cases) {
        label.maxVisibleCharacters = c.maxVisible;
        EXPECT_EQ(label.visibleCharacterCount(), c.visibleCount) << c.maxVisible;
        EXPECT_EQ(label.visiblePlainText(), c.visiblePlain) << c.maxVisible;
        EXPECT_EQ(label.visibleText(), c.visibleRich) << c.maxVisible;
    }
}
