#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading JSON that comes from files: nothing in a file may overflow a number, the stack or a message.

// Deeper nesting of arrays and objects is refused while parsing. Every reader walks the document
// recursively somewhere (copies, comparisons, the trees of a scene), and this is far below the depth
// that would overflow the stack of any build.
inline constexpr int kMaxJsonDepth = 128;

// The document in the text; a Failure saying "not valid JSON (...)" or "nested too deep (...)".
nlohmann::json parseJsonText(std::string_view text);

// The value when it is a whole number within [low, high]. Fractions, numbers written with an exponent
// (1e300), and numbers past the range (also unsigned ones past the signed range) give nothing.
std::optional<int64_t> wholeNumberIn(const nlohmann::json& value, int64_t low, int64_t high);
// The value when it is a number that a float holds (finite, at most FLT_MAX in size).
std::optional<float> floatNumber(const nlohmann::json& value);

// A short text of the value for a message: long texts and deep or long arrays and objects are cut
// (with "...") before anything is written out.
std::string shownValue(const nlohmann::json& value);
// The text in double quotes, cut to a length a message can carry.
std::string shownText(std::string_view text);

}  // namespace engine
