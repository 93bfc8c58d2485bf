/*
 * Walks the text once, gathering characters into an open run that is closed at each tag or line
 * break. Tags change a running style, and the next run copies what that style then holds. The
 * engine's markup code decides what counts as a tag; a tag that applyTag does not know changes
 * nothing but still splits the run.
 */
#include "frontend/RichTextRuns.h"

#include <charconv>

#include "engine/ui/RichTextMarkup.h"

namespace frontend {

namespace {

// Both stacks start with the base value and never lose it, so back() is valid at all times. Bold
// and italic are depths, so nested tags end with the outermost closing one.
struct Style {
    std::vector<engine::Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void applyTag(std::string_view inside, Style& style) {
    if (inside == "b") {
        ++style.bold;
    } else if (inside == "/b") {
        // A stray closing tag must not push the depth below zero, or the next opening tag would
        // have no effect.
        style.bold = std::max(0, style.bold - 1);
    } else if (inside == "i") {
        ++style.italic;
    } else if (inside == "/i") {
        style.italic = std::max(0, style.italic - 1);
    } else if (startsWith(inside, "color=")) {
        engine::Color c = style.colors.back();
        // An unreadable colour leaves c as it was. The current colour is then pushed again, so
        // that the closing tag removes this entry and not an outer one.
        RichTextRuns::parseHexColor(inside.substr(6), c);
        style.colors.push_back(c);
    } else if (inside == "/color") {
        if (style.colors.size() > 1) style.colors.pop_back();
    } else if (startsWith(inside, "size=")) {
        float size = style.sizes.back();
        const std::string_view number = inside.substr(5);
        // A failed read leaves the current size in place, and so does a size of zero or less.
        std::from_chars(number.data(), number.data() + number.size(), size);
        style.sizes.push_back(size > 0 ? size : style.sizes.back());
    } else if (inside == "/size") {
        if (style.sizes.size() > 1) style.sizes.pop_back();
    }
}

}  // namespace

bool RichTextRuns::parseHexColor(std::string_view text, engine::Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {0, 0, 0, 1};
    // Reads two digits per step: "#ff8000" gives 1, 128/255 (about 0.5) and 0, and alpha keeps its
    // 1.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i;
        const auto result = std::from_chars(begin, begin + 2, value, 16);
        // The end check rejects a pair such as "1g", where reading stops after one digit. out is
        // still untouched then.
        if (result.ec != std::errc() || result.ptr != begin + 2) return false;
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<StyledRun> RichTextRuns::parse(std::string_view richText, engine::Color baseColor, float baseSize) {
    Style style{{baseColor}, {baseSize}};
    std::vector<StyledRun> runs;
    const auto current = [&style] {
        return StyledRun{{}, style.colors.back(), style.sizes.back(), style.bold > 0, style.italic > 0};
    };
    StyledRun run = current();
    const auto close = [&runs, &run] {
        if (!run.text.empty()) runs.push_back(run);
        run.text.clear();
    };
    for (size_t at = 0; at < richText.size();) {
        const size_t tag = engine::RichTextMarkup::tagLengthAt(richText.substr(at));
        if (tag > 0) {
            // The open run must be stored before run is replaced below, or its text would be lost.
            close();
            // Leaves off the first and last character of the tag, its angle brackets.
            applyTag(richText.substr(at + 1, tag - 2), style);
            run = current();
            at += tag;
        } else if (richText[at] == '\n') {
            close();
            runs.push_back({"\n", run.color, run.size, run.bold, run.italic});
            ++at;
        } else if (richText[at] == '\r') {
            // Dropped, so that "\r\n" gives one line break.
            ++at;
        } else {
            run.text.push_back(richText[at]);
            ++at;
        }
    }
    close();
    return runs;
}

}  // namespace frontend
