#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Stands in for every byte that is not part of a well-formed sequence.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence starting at text[offset] into codePoint and returns its length in bytes.
// A byte that does not start a well-formed sequence (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short) decodes to kReplacement with length 1.
// offset must be below text.size().
size_t decodeAt(std::string_view text, size_t offset, char32_t& codePoint);

std::u32string decode(std::string_view text);
size_t countCodePoints(std::string_view text);
// The start of text holding its first count code points, never cut inside a sequence.
// An invalid byte counts as one code point and is kept as it is.
std::string firstCodePoints(std::string_view text, size_t count);
// Surrogates and values beyond U+10FFFF are written as kReplacement.
void appendEncoded(std::string& out, char32_t codePoint);
std::string encode(std::u32string_view codePoints);

}  // namespace engine::utf8
