/*
 * Checks, parses, prints and shifts calendar dates, leaving the calendar rules to std::chrono.
 * Arithmetic goes through a day count: a date becomes days since 1970-01-01, the shift is added,
 * and the sum is turned back into a date. parse and plusDays check validity themselves, while
 * daysSinceEpoch relies on its caller.
 */
#include "engine/device/DateTime.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

std::chrono::year_month_day calendarOf(const CalendarDate& date) {
    return {std::chrono::year(date.year), std::chrono::month(static_cast<unsigned>(date.month)),
            std::chrono::day(static_cast<unsigned>(date.day))};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The caller must have checked that these are digits; at most four are passed, so int cannot
// overflow.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

bool CalendarDate::isValid() const {
    // Range-check first: the chrono types take only small unsigned fields.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > 31) return false;
    // Catches days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
    return calendarOf(*this).ok();
}

std::string CalendarDate::toText() const {
    // Three ints of up to 11 characters, two dashes and the end mark need 36 bytes, so even
    // invalid fields fit.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
    // The length is tested first, which keeps the fixed indexes below in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(text[i])) return std::nullopt;
    }
    const CalendarDate date{digitsValue(text.substr(0, 4)), digitsValue(text.substr(5, 2)),
                            digitsValue(text.substr(8, 2))};
    // Digits alone are not enough: "0000-01-01" gets this far and is refused for its year.
    if (!date.isValid()) return std::nullopt;
    return date;
}

int CalendarDate::daysSinceEpoch() const {
    return static_cast<int>(std::chrono::sys_days(calendarOf(*this)).time_since_epoch().count());
}

CalendarDate CalendarDate::fromDaysSinceEpoch(int days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days(std::chrono::days(days))};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Month ends and leap days need no special case: 2024-02-28 plus 2 gives 2024-03-01.
CalendarDate CalendarDate::plusDays(int days) const {
    if (!isValid()) return *this;
    return fromDaysSinceEpoch(daysSinceEpoch() + days);
}

}  // namespace engine
