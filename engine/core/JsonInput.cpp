/*
 * Parses JSON text, takes numbers out of it within given bounds, and makes short texts of values
 * for error messages. parseJsonText turns the parser's exceptions into Failure, while the number
 * functions return an empty optional and leave the message to the caller. shownValue builds its
 * text with preview, which stops near a budget, and then makes the exact cut itself.
 */
#include "engine/core/JsonInput.h"

#include <cmath>
#include <limits>

#include "engine/core/Failure.h"

namespace engine {

namespace {

constexpr size_t kShownChars = 40;
constexpr size_t kShownTextChars = 60;
constexpr int kShownDepth = 3;
constexpr size_t kShownParseErrorChars = 160;  // the parser's message quotes what it read last, however long

using nlohmann::json;

// Leaves the parser from inside its callback. It does not derive from json::exception, so
// parseJsonText can tell it from a syntax error.
struct TooDeep {};

// A cut may end inside a UTF-8 sequence; such bytes are written as U+FFFD.
std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Writes at most about `budget` characters of the value, descending at most kShownDepth levels.
void preview(const json& value, int depth, std::string& out, size_t budget) {
    if (out.size() >= budget) return;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // One character more than the budget has left is taken, so a long text is sure to overrun.
        // With 1000 letters, 41 of them and two quotes make 43 characters, which shownValue cuts
        // to 37 plus "...".
        out += dumped(json(text.substr(0, budget - out.size() + 1)));
        return;
    }
    if (!value.is_structured()) {
        out += dumped(value);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    // The outermost value has depth 0, so [[[[1]]]] is shown as [[[[...]]]].
    if (depth >= kShownDepth) {
        if (!value.empty()) out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() >= budget) break;
            if (!first) out += ", ";
            first = false;
            if (object) out += dumped(json(it.key().substr(0, budget))) + ": ";
            preview(*it, depth + 1, out, budget);
        }
    }
    out += object ? '}' : ']';
}

}  // namespace

json parseJsonText(std::string_view text) {
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        // The outermost array or object arrives with depth 0, so 128 nested levels pass and the
        // 129th throws, before its contents are read.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw Failure("nested too deep (more than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects)");
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (what.size() > kShownParseErrorChars) what = what.substr(0, kShownParseErrorChars - 3) + "...";
        throw Failure("not valid JSON (" + what + ")");
    }
}

std::optional<int64_t> wholeNumberIn(const json& value, int64_t low, int64_t high) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // The comparison is unsigned because 9223372036854775808 would not fit an int64_t. A
        // negative high is ruled out first, as its cast would turn it into a huge limit.
        if (high < 0 || number > static_cast<uint64_t>(high) || static_cast<int64_t>(number) < low) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < low || number > high) return std::nullopt;
    return number;
}

std::optional<float> floatNumber(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Written as a negated "<=" so that NaN, which fails any comparison, is refused too. It must
    // precede the cast, which is undefined for a value outside float's range.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(number);
}

std::string shownValue(const json& value) {
    std::string shown;
    preview(value, 0, shown, kShownChars);
    if (shown.size() > kShownChars) shown = shown.substr(0, kShownChars - 3) + "...";
    return shown;
}

std::string shownText(std::string_view text) {
    if (text.size() <= kShownTextChars) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShownTextChars - 3)) + "...\"";
}

}  // namespace engine
