/*
 * Checks that text reaches the log as one readable line: control characters and bytes that are not
 * valid UTF-8 are written as escapes, while valid text passes unchanged.
 */
#include "engine/data/Data.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class LogTest : public testsupport::EngineTest {};

TEST_F(LogTest, ControlCharactersAndBrokenUtf8AreWrittenEscaped) {
    // The nul case gives its length, 3 + 1 + 6 = 10, because a plain literal would end at the nul.
    // The C1 literal is split so that its hex escape does not swallow the digits 31.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, 你好", "plain text, 你好"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[2J\x07 bell", "\\x1B[2J\\x07 bell"},
        {std::string("nul\0inside", 10), "nul\\x00inside"},
        {"delete \x7f", "delete \\x7F"},
        {"C1 \xc2\x9b""31m", "C1 \\u009B31m"},
        {"cut \xe4\xbd", "cut \\xE4\\xBD"},
        {"overlong \xc0\xaf and surrogate \xed\xa0\x80", "overlong \\xC0\\xAF and surrogate \\xED\\xA0\\x80"},
        {"\xff\xfe", "\\xFF\\xFE"},
    };
    for (const auto& [text, shown] : cases) {
        log().info(text);
        EXPECT_EQ(log().lines().back().text, shown);
    }
}

TEST_F(LogTest, ANameFromDataCannotBreakTheLine) {
    EXPECT_EQ(resources().loadCopy("Prefabs/\x1b]0;owned\x07\nfake line"), nullptr);
    ASSERT_FALSE(log().lines().empty());
    const std::string& line = log().lines().back().text;
    EXPECT_EQ(line.find_first_of("\n\x1b\x07"), std::string::npos) << line;
    EXPECT_NE(line.find("\\x1B]0;owned\\x07\\nfake line"), std::string::npos) << line;
}

}  // namespace
