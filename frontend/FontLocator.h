#pragma once

#include <string>

namespace frontend {

// The system font that holds Chinese as well as Latin glyphs, found through fontconfig.
struct FontFace {
    std::string file;
    long index = 0;      // the face inside a collection (.ttc)
    std::string error;   // empty when found
};

class FontLocator {
public:
    static constexpr const char* kFamily = "Noto Sans CJK SC";

    // Asks `fc-match` for the family; a fallback to a font without CJK glyphs counts as missing,
    // and the error names the package to install.
    static FontFace findCjkFont();
    // Parses fc-match's "file:index:family" answer.
    static FontFace parseAnswer(const std::string& answer);
};

}  // namespace frontend
