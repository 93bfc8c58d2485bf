/*
 * Converts between UTF-8 bytes and code points. decodeAt is the one reader: decoding, counting and
 * cutting all step through the text by the length it returns, so they agree on where each code
 * point starts, even in malformed text. That length is at least 1, which is what makes their loops
 * end. Writing goes through appendEncoded.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a sequence with this lead byte has, and the allowed range of its second byte
// (the narrow ranges exclude overlong forms, surrogates and values beyond U+10FFFF).
struct LeadRule {
    size_t length;
    uint8_t secondMin;
    uint8_t secondMax;
};

// Length 0 marks bytes that cannot lead a sequence: continuations 0x80 to 0xBF, then 0xC0, 0xC1
// and 0xF5 upwards.
LeadRule leadRule(uint8_t lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

size_t decodeAt(std::string_view text, size_t offset, char32_t& codePoint) {
    const auto byteAt = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byteAt(offset);
    const LeadRule rule = leadRule(lead);
    // Set before any check, so each early return below leaves the replacement behind and consumes
    // just the lead byte; the bytes after it are then examined afresh.
    codePoint = kReplacement;
    if (rule.length == 1) {
        codePoint = lead;
        return 1;
    }
    if (rule.length == 0 || offset + rule.length > text.size()) return 1;
    const uint8_t second = byteAt(offset + 1);
    if (second < rule.secondMin || second > rule.secondMax) return 1;
    // The shifted mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For E2 82 AC the value goes 0x2, then 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> rule.length);
    for (size_t i = 1; i < rule.length; ++i) {
        const uint8_t next = byteAt(offset + i);
        if (!isContinuation(next)) return 1;
        value = (value << 6) | (next & 0x3F);
    }
    codePoint = value;
    return rule.length;
}

std::u32string decode(std::string_view text) {
    std::u32string result;
    // Each code point uses up at least one byte, so this reserve is enough for the whole result.
    result.reserve(text.size());
    char32_t codePoint = 0;
    for (size_t i = 0; i < text.size();) {
        i += decodeAt(text, i, codePoint);
        result.push_back(codePoint);
    }
    return result;
}

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    char32_t ignored = 0;
    for (size_t i = 0; i < text.size(); i += decodeAt(text, i, ignored)) ++count;
    return count;
}

std::string firstCodePoints(std::string_view text, size_t count) {
    size_t end = 0;
    char32_t ignored = 0;
    // end moves by whole sequences, so the cut falls on a boundary; a count beyond the text's
    // length gives back all of it.
    for (size_t taken = 0; taken < count && end < text.size(); ++taken) end += decodeAt(text, end, ignored);
    return std::string(text.substr(0, end));
}

// The lead byte holds the top bits and each following byte six more. 0x20AC falls in the
// three-byte range: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void appendEncoded(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacement;
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::string encode(std::u32string_view codePoints) {
    std::string result;
    // Exact for ASCII only; other code points take two to four bytes and let the string grow.
    result.reserve(codePoints.size());
    for (char32_t c : codePoints) appendEncoded(result, c);
    return result;
}

}  // namespace engine::utf8
