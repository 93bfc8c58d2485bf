/*
 * Splits rich text into known tags and ordinary characters with one left-to-right scan. Both
 * public text methods ask tagLengthAt at each position: a length above 0 is a tag to skip or keep
 * whole, and 0 means ordinary text. Tags are judged one at a time, so an unpaired closing tag
 * still counts as markup.
 */
#include "engine/ui/RichTextMarkup.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// True for empty text, so callers check for that themselves. The cast matters because the cctype
// tests are undefined for negative char values, which UTF-8 bytes can be.
bool allOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

bool isHexColor(std::string_view value) {
    if (value.empty() || value[0] != '#') return false;
    const std::string_view digits = value.substr(1);
    return (digits.size() == 6 || digits.size() == 8) && allOf(digits, std::isxdigit);
}

// Whole or decimal: "12", "12.5".
bool isSize(std::string_view value) {
    // Without a point, find gives npos and whole is the entire value. "12." and ".5" fail on an
    // empty part, "1.2.3" because its fraction "2.3" holds a point.
    const size_t point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    if (whole.empty() || !allOf(whole, std::isdigit)) return false;
    if (point == std::string_view::npos) return true;
    const std::string_view fraction = value.substr(point + 1);
    return !fraction.empty() && allOf(fraction, std::isdigit);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool RichTextMarkup::isKnownTag(std::string_view inside) {
    for (std::string_view plain : {"b", "/b", "i", "/i", "/color", "/size"}) {
        if (inside == plain) return true;
    }
    if (startsWith(inside, "color=")) return isHexColor(inside.substr(6));
    if (startsWith(inside, "size=")) return isSize(inside.substr(5));
    if (startsWith(inside, "sprite name=")) {
        const std::string_view name = inside.substr(12);
        // In "<sprite name=a <b>" the first '>' closes the inner tag. Refusing '<' in the name
        // leaves the outer bracket as text, and the scan still finds <b>.
        return !name.empty() && name.find('<') == std::string_view::npos;
    }
    if (startsWith(inside, "sprite=")) {
        const std::string_view index = inside.substr(7);
        return !index.empty() && allOf(index, std::isdigit);
    }
    return false;
}

size_t RichTextMarkup::tagLengthAt(std::string_view text) {
    if (text.empty() || text[0] != '<') return 0;
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    // For "<b>" close is 2, so the inside is the one character "b" and the length is 3.
    return isKnownTag(text.substr(1, close - 1)) ? close + 1 : 0;
}

std::string RichTextMarkup::plainText(std::string_view richText) {
    std::string plain;
    plain.reserve(richText.size());
    for (size_t i = 0; i < richText.size();) {
        const size_t tag = tagLengthAt(richText.substr(i));
        if (tag > 0) {
            i += tag;
        } else {
            // Going byte by byte is enough here: in UTF-8 no byte of a multi-byte character equals
            // '<'.
            plain.push_back(richText[i++]);
        }
    }
    return plain;
}

std::string RichTextMarkup::withVisibleCharacters(std::string_view richText, size_t visibleCount) {
    std::string result;
    result.reserve(richText.size());
    size_t shown = 0;
    char32_t ignored = 0;
    for (size_t i = 0; i < richText.size();) {
        const size_t tag = tagLengthAt(richText.substr(i));
        const size_t length = tag > 0 ? tag : utf8::decodeAt(richText, i, ignored);
        // Tags skip the counter, so "<b>abc</b>" with a count of 2 gives "<b>ab</b>". The loop
        // runs on past the cut to pick up later tags.
        if (tag > 0 || shown++ < visibleCount) result.append(richText.substr(i, length));
        i += length;
    }
    return result;
}

}  // namespace engine
