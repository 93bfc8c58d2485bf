#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the proleptic Gregorian calendar, years 1 to 9999.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    bool isValid() const;

    // "YYYY-MM-DD". An invalid date still prints its fields, for log lines.
    std::string toText() const;
    // Exactly "YYYY-MM-DD" naming a real day; anything else is nullopt.
    static std::optional<CalendarDate> parse(std::string_view text);

    // Days since 1970-01-01 (negative before it). The date must be valid.
    int daysSinceEpoch() const;
    static CalendarDate fromDaysSinceEpoch(int days);
    // An invalid date is returned unchanged.
    CalendarDate plusDays(int days) const;

    auto operator<=>(const CalendarDate&) const = default;
};

struct LocalDateTime {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace engine
