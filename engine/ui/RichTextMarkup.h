#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The markup of rich text: <b>, <i>, <color=#rrggbb> (or #rrggbbaa), <size=n>, their closing
// tags, and <sprite name=x> or <sprite=n> (by index) for an inline picture. Only these are
// markup; anything else in angle brackets ("a <b> c" aside) is ordinary text, so "x < y" and
// "<3" stay as written.
class RichTextMarkup {
public:
    // The text without its tags.
    static std::string plainText(std::string_view richText);
    // The rich text with only the first visibleCount code points of its plain text; every tag
    // stays, so formatting opened before the cut is still closed after it.
    static std::string withVisibleCharacters(std::string_view richText, size_t visibleCount);
    // The length of the tag text starts with, or 0 when it does not start with a known tag.
    static size_t tagLengthAt(std::string_view text);

private:
    static bool isKnownTag(std::string_view inside);
};

}  // namespace engine
