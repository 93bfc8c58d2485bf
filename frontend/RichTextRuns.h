#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace frontend {

// A stretch of rich text drawn in one style.
struct StyledRun {
    std::string text;  // UTF-8, tags removed; "\n" only as a run of its own
    engine::Color color;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;

    bool isLineBreak() const { return text == "\n"; }
};

// Splits rich text (the engine's tags: b, i, color, size, sprite) into runs of one style; closing
// tags restore what was in force before; line breaks become runs of their own; sprites are left out.
class RichTextRuns {
public:
    static std::vector<StyledRun> parse(std::string_view richText, engine::Color baseColor, float baseSize);
    // "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool parseHexColor(std::string_view text, engine::Color& out);
};

}  // namespace frontend
