/*
 * Converts numbers and vectors to text and back with to_chars and from_chars, which ignore the
 * locale. Parsing trims the text, then accepts it only if the number uses all of it. The OrFail
 * variants turn an empty result into a Failure that quotes the original text.
 */
#include "engine/core/NumberText.h"

#include <charconv>

#include "engine/core/Failure.h"

namespace engine {

namespace {

template <typename T>
std::string shortestText(T value) {
    char buffer[64];
    // The shortest form of a float, double or int fits well within 64 characters, so the error
    // code is not checked.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars refuses a leading plus, so one is dropped here. It stays before a minus, so "+-5"
    // fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    text = trimmed(text);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" stops at the a and is refused; a value out of range for T sets ec and is refused
    // too.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string numberText(float value) { return shortestText(value); }
std::string numberText(double value) { return shortestText(value); }
std::string numberText(int value) { return shortestText(value); }

std::string vectorText(Vec3 value) {
    std::string text;
    writeVectorText(text, "", value);
    return text;
}

void writeVectorText(std::string& text, std::string_view prefix, Vec3 value) {
    char number[64];
    const auto append = [&](float v) { text.append(number, std::to_chars(number, number + sizeof number, v).ptr); };
    // assign replaces the old contents but keeps the capacity, which is what lets a caller reuse
    // the string.
    text.assign(prefix);
    text += '(';
    append(value.x);
    text += ", ";
    append(value.y);
    text += ", ";
    append(value.z);
    text += ')';
}

std::optional<float> parseFloat(std::string_view text) { return parseWhole<float>(text); }
std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

float parseFloatOrFail(std::string_view text) {
    const std::optional<float> value = parseFloat(text);
    if (!value) throw Failure("not a number: \"" + std::string(text) + "\"");
    return *value;
}

int parseIntOrFail(std::string_view text) {
    const std::optional<int> value = parseInt(text);
    if (!value) throw Failure("not an integer: \"" + std::string(text) + "\"");
    return *value;
}

}  // namespace engine
