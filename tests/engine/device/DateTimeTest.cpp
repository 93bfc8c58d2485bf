/*
 * Checks calendar dates as text, as day numbers and in order, without the engine fixture. Most
 * cases sit at the ends of months and years and around leap days, where date arithmetic is easiest
 * to get wrong.
 */
#include "engine/device/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::CalendarDate;

TEST(CalendarDateTest, TextRoundTrips) {
    // 2000 is a leap year because it divides by 400. The first and last rows show the year padded
    // to four digits.
    const std::vector<std::pair<CalendarDate, std::string>> cases = {
        {{2026, 2, 28}, "2026-02-28"}, {{2024, 2, 29}, "2024-02-29"}, {{2000, 2, 29}, "2000-02-29"},
        {{1, 1, 1}, "0001-01-01"},     {{9999, 12, 31}, "9999-12-31"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(date.toText(), text);
        EXPECT_EQ(CalendarDate::parse(text), date) << text;
    }
}

TEST(CalendarDateTest, TextThatIsNotARealDayIsRefused) {
    // 1900 divides by 100 but not by 400, so it has no 29 February. "+026-01-01" has the right
    // length, yet a number parser that accepts signs would let it through.
    for (const char* text : {"2026-02-30", "2026-13-01", "2026-00-10", "2026-04-31", "2026-01-00", "26-1-1", "",
                             "2026-1-01", "abcd-ef-gh", "2023-02-29", "1900-02-29", "0000-01-01", "2026-01-01 ",
                             "2026/01/01", "+026-01-01", "2026-01-0x"}) {
        EXPECT_FALSE(CalendarDate::parse(text).has_value()) << text;
    }
}

TEST(CalendarDateTest, DaysCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}.daysSinceEpoch()), 0);
    EXPECT_EQ((CalendarDate{1969, 12, 31}.daysSinceEpoch()), -1);
    // From 1 January 2024 it takes 366 days to reach the next year, since 2024 has a leap day.
    const std::vector<std::tuple<CalendarDate, int, CalendarDate>> cases = {
        {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2023, 2, 28}, 1, {2023, 3, 1}}, {{2025, 12, 31}, 1, {2026, 1, 1}},
        {{2026, 3, 1}, -1, {2026, 2, 28}}, {{2024, 1, 1}, 366, {2025, 1, 1}},
    };
    for (const auto& [from, days, to] : cases) {
        EXPECT_EQ(from.plusDays(days), to) << from.toText() << " + " << days;
        EXPECT_EQ(to.daysSinceEpoch() - from.daysSinceEpoch(), days) << from.toText();
    }
    // The earlier date has the larger month and day, so the year must be compared first.
    EXPECT_LT((CalendarDate{2025, 12, 31}), (CalendarDate{2026, 1, 1}));
}
