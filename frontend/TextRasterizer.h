#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/FontLocator.h"
#include "frontend/PngReader.h"
#include "frontend/RichTextRuns.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

// Lays out and draws styled runs of text into an RGBA picture with the system's CJK font:
// lines break at "\n" and, when a wrap width is given, before the word (or the Chinese
// character) that would cross it. Sizes are in pixels.
class TextRasterizer {
public:
    TextRasterizer() = default;
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Finds the font and starts the font library; empty on success, else what is missing.
    std::string open();
    bool isOpen() const { return !face_.file.empty() && face_.error.empty(); }

    // A picture of at least 1 x 1 pixels; wrapWidth <= 0 never wraps.
    DecodedImage render(const std::vector<StyledRun>& runs, float wrapWidth);

private:
    struct Piece {
        std::string text;
        const StyledRun* style;
        int x;
        int width;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };

    TTF_Font* font(const StyledRun& style);
    int measure(const StyledRun& style, const std::string& text);
    std::vector<Line> layout(const std::vector<StyledRun>& runs, float wrapWidth);
    void place(Line& line, const StyledRun& style, const std::string& token, int width);
    void draw(const Piece& piece, int top, int ascent, DecodedImage& image);

    FontFace face_;
    bool started_ = false;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace frontend
