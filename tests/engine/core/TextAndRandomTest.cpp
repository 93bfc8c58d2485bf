/*
 * Checks the conversions between numbers and text, then the seeded random generator. Numbers go
 * out as text and back through the parsers, which must return the same value or nothing. The
 * generator tests compare equally seeded copies draw by draw, so both sides have to make the same
 * calls in the same order.
 */
#include "tests/support/EngineTest.h"

using namespace engine;

TEST(NumberTextTest, NumbersReadAsTheShortestRoundTripText) {
    const std::vector<std::pair<float, std::string>> cases = {
        {4800.0f, "4800"}, {0.05f, "0.05"}, {4999.5f, "4999.5"}, {-2.0f, "-2"}, {0.0f, "0"}, {1.0f / 3, "0.33333334"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(numberText(value), text);
        EXPECT_EQ(parseFloat(text), value) << text;
    }
    EXPECT_EQ(numberText(2350), "2350");
    EXPECT_EQ(vectorText({-3.2f, 0.0f, 1.5f}), "(-3.2, 0, 1.5)");
    // The string starts longer than the result, so characters left over from the old text would
    // show up in the comparison.
    std::string readOut = "an older and longer text than the next";
    writeVectorText(readOut, "At:", {1.0f, -0.5f, 2.0f});
    EXPECT_EQ(readOut, "At:(1, -0.5, 2)");
}

TEST(NumberTextTest, ParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(parseInt(" 42 "), 42);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseFloat("1e3"), 1000.0f);
    for (const char* bad : {"", "12abc", "abc", "1,5", "--1", "+-1"}) {
        EXPECT_FALSE(parseFloat(bad).has_value()) << bad;
        EXPECT_FALSE(parseInt(bad).has_value()) << bad;
    }
    EXPECT_THROW(parseIntOrFail("x"), Failure);
}

TEST(RandomTest, ASeedRepeatsItsSequenceAndRangesHoldTheirBounds) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextBits(), b.nextBits());
    for (int i = 0; i < 1000; ++i) {
        const int n = a.range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        // The float range may return its upper bound, while the int range above stays below 7.
        EXPECT_LE(f, 1.0f);
    }
    // Equal bounds give that bound back.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(RandomTest, AForkLeavesItsSourceAsItIsAndDiffersBySalt) {
    Random source(42);
    Random untouched(42);
    Random first = source.fork(1);
    Random again = source.fork(1);
    Random other = source.fork(2);
    const uint64_t bits = first.nextBits();
    EXPECT_EQ(again.nextBits(), bits);
    EXPECT_NE(other.nextBits(), bits);
    // Three forks later, the source still yields the first value of an unused generator with seed
    // 42.
    EXPECT_EQ(source.nextBits(), untouched.nextBits());
}

TEST(RandomTest, TheEngineSourceIsResetToItsSeed) {
    resetEngine();
    randomSource().setSeed(9);
    const uint64_t first = randomSource().nextBits();
    resetEngine();
    randomSource().setSeed(9);
    EXPECT_EQ(randomSource().nextBits(), first);
}
