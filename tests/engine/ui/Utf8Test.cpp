/*
 * Checks decoding, counting, cutting and encoding of UTF-8 against small tables and round trips.
 * The rule behind them is that input never fails: a byte that belongs to no valid sequence becomes
 * one replacement character and counts as one code point, so decoding, counting and cutting must
 * agree on lengths.
 */
#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

constexpr char32_t kBad = utf8::kReplacement;

}  // namespace

TEST(Utf8, DecodesEveryInvalidByteToOneReplacement) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    // The split literal "\xE2\x82" "A" is needed because A is a hex digit and would be swallowed
    // by the escape before it. The nul row passes its size of 3, since building from a plain
    // pointer would stop after the a.
    const Case cases[] = {
        {"empty", "", U""},
        {"ascii", "abc", U"abc"},
        {"carriage return and line feed are two", "\r\n", U"\r\n"},
        {"two-byte", "\xC3\xA9", U"\u00E9"},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
        {"emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "\x80z", {kBad, U'z'}},
        {"lead byte cut short at the end", "a\xE4\xB8", {U'a', kBad, kBad}},
        {"lead byte cut short by ascii", "\xE2\x82" "A", {kBad, kBad, U'A'}},
        {"overlong slash", "\xC0\xAF", {kBad, kBad}},
        {"overlong three-byte", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        {"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        {"never a lead byte", "\xFF\xFE", {kBad, kBad}},
        {"nul is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::decode(c.text), c.expected) << c.name;
        // The count has to match the decoded length, even for broken text: the two bytes of the
        // overlong slash count as 2.
        EXPECT_EQ(utf8::countCodePoints(c.text), c.expected.size()) << c.name;
    }
}

TEST(Utf8, FirstCodePointsNeverCutASequence) {
    struct Case {
        std::string text;
        size_t count;
        std::string expected;
    };
    // A count is in code points, not bytes or visible characters: 1 keeps all three bytes of the
    // first Chinese character, and 2 of "a\r\nb" splits the line ending. A count past the end
    // returns the whole text.
    const Case cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87" "ab", 1, "\xE4\xB8\xAD"},
        {"\xE4\xB8\xAD\xE6\x96\x87" "ab", 3, "\xE4\xB8\xAD\xE6\x96\x87" "a"},
        {"\xF0\x9F\x98\x80!", 1, "\xF0\x9F\x98\x80"},
        {"a\r\nb", 2, "a\r"},
        {"ab", 0, ""},
        {"ab", 9, "ab"},
        {"\x80\xE4\xB8\xAD", 2, "\x80\xE4\xB8\xAD"},  // an invalid byte counts as one
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::firstCodePoints(c.text, c.count), c.expected) << c.text;
}

TEST(Utf8, EncodingRoundTripsAndReplacesWhatCannotBeEncoded) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(utf8::encode(utf8::decode(text)), text);
    EXPECT_EQ(utf8::encode(U"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(utf8::decode("\xFF")), "\xEF\xBF\xBD");
}
