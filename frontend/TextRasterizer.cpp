/*
 * Turns styled runs into an RGBA picture in two passes. Layout cuts each run into tokens, measures
 * them and gathers them into lines of pieces; drawing then blends each piece into a picture sized
 * from those lines. Both passes get their fonts from font(), which keeps one SDL_ttf font per
 * pixel size and sets its style on each call. open() must succeed before render() gives a picture,
 * and the runs must outlive the lines, because pieces point back into them.
 */
#include "frontend/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace frontend {

namespace {

// Pixel sizes outside this range are pulled to its nearer end, which also bounds how many fonts
// the size-keyed cache can hold.
constexpr int kSmallestSize = 4;
constexpr int kLargestSize = 512;

// Rounds before clamping, so 16.5 becomes 17, 0.3 becomes 4 and 600 becomes 512.
int pixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), kSmallestSize, kLargestSize); }

// Words of Latin text stay whole; every other character (Chinese among them) stands alone.
std::vector<std::string> tokens(const std::string& text) {
    // "Hi 你好" gives "Hi", " ", "你" and "好". A space is a token of its own so that layout can drop
    // it at a wrap.
    std::vector<std::string> result;
    std::string word;
    // An empty word adds nothing, so two spaces in a row give two space tokens and no empty one
    // between them.
    const auto flush = [&] {
        if (!word.empty()) result.push_back(word);
        word.clear();
    };
    for (size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        const size_t length = engine::utf8::decodeAt(text, at, cp);
        const std::string piece = text.substr(at, length);
        if (cp == U' ') {
            flush();
            result.push_back(piece);
        } else if (cp < 0x2E80) {
            word += piece;
        } else {
            flush();
            result.push_back(piece);
        }
        // Steps by whole characters; the loop ends only if decodeAt reports a length of at least
        // 1.
        at += length;
    }
    flush();
    return result;
}

}  // namespace

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed while the library is still running, hence before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

std::string TextRasterizer::open() {
    face_ = FontLocator::findCjkFont();
    if (!face_.error.empty()) return face_.error;
    // A second open() skips TTF_Init, so the single TTF_Quit in the destructor still balances it.
    if (!started_ && TTF_Init() != 0) return std::string("SDL_ttf: ") + TTF_GetError();
    started_ = true;
    // Opens a font once as a trial, so that an unusable file shows up here and not at the first
    // render.
    if (!font(StyledRun{"", engine::Color::white(), 16.0f})) {
        const std::string error = "cannot open the font " + face_.file + ": " + TTF_GetError();
        // Kept in face_ so that isOpen() turns false and render() can report the same message.
        face_.error = error;
        return error;
    }
    return {};
}

TTF_Font* TextRasterizer::font(const StyledRun& style) {
    const int size = pixelSize(style.size);
    // A failed open leaves a null slot in the map, and the next call for that size tries again.
    TTF_Font*& slot = fonts_[size];
    if (!slot) slot = TTF_OpenFontIndex(face_.file.c_str(), size, face_.index);
    // Bold and italic runs of one size share a font, so the style is set anew each time. Call
    // font() right before measuring or rendering; a pointer from an earlier call takes on whatever
    // style was asked for last.
    if (slot) TTF_SetFontStyle(slot, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    return slot;
}

int TextRasterizer::measure(const StyledRun& style, const std::string& text) {
    TTF_Font* f = font(style);
    int width = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &width, nullptr);
    return width;
}

void TextRasterizer::place(Line& line, const StyledRun& style, const std::string& token, int width) {
    // Runs are compared by address, not by look: tokens of one run join into a single piece, while
    // two equal runs stay apart. Widths 8, 4 and 8 from one run make one piece of width 20.
    if (!line.pieces.empty() && line.pieces.back().style == &style) {
        line.pieces.back().text += token;
        line.pieces.back().width += width;
    } else {
        line.pieces.push_back({token, &style, line.width, width});
    }
    line.width += width;
}

std::vector<TextRasterizer::Line> TextRasterizer::layout(const std::vector<StyledRun>& runs, float wrapWidth) {
    // Starting with one line keeps lines.back() valid, even when there are no runs.
    std::vector<Line> lines(1);
    // The tallest font on a line sets its ascent and height, which gives mixed sizes a common
    // baseline.
    const auto measureLine = [this](Line& line, const StyledRun& style) {
        TTF_Font* f = font(style);
        if (!f) return;
        line.ascent = std::max(line.ascent, TTF_FontAscent(f));
        line.height = std::max(line.height, TTF_FontLineSkip(f));
    };
    for (const StyledRun& run : runs) {
        measureLine(lines.back(), run);
        if (run.isLineBreak()) {
            lines.emplace_back();
            // The new line is measured with the break's own font, so a blank line still has
            // height.
            measureLine(lines.back(), run);
            continue;
        }
        for (const std::string& token : tokens(run.text)) {
            const int width = measure(run, token);
            // A line that is still empty never wraps, so a token wider than wrapWidth sits alone
            // and overflows. With a wrap width of 100, a line of 90 and a token of 20 make 110,
            // which starts a new line.
            const bool wraps = wrapWidth > 0 && lines.back().width > 0 &&
                               static_cast<float>(lines.back().width + width) > wrapWidth;
            if (wraps) {
                lines.emplace_back();
                measureLine(lines.back(), run);
                // A space that would open the wrapped line is dropped, leaving the next word flush
                // left.
                if (token == " ") continue;
            }
            place(lines.back(), run, token, width);
        }
    }
    return lines;
}

void TextRasterizer::draw(const Piece& piece, int top, int ascent, DecodedImage& image) {
    TTF_Font* f = font(*piece.style);
    if (!f || piece.text.empty()) return;
    // Rendered in white because just the alpha is used, as coverage; the colour comes from the
    // run.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    // On a little-endian machine this format lies in memory as R, G, B, A, so byte 3 of a pixel is
    // its alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    const engine::Color c = piece.style->color;
    // Lowers smaller fonts onto the line's baseline: with a line ascent of 40 and a font ascent of
    // 15, the glyphs start 25 pixels below top.
    const int offsetY = top + ascent - TTF_FontAscent(f);
    for (int y = 0; y < rgba->h; ++y) {
        const int ty = offsetY + y;
        if (ty < 0 || ty >= image.height) continue;
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int tx = piece.x + x;
            // Glyphs may reach past the measured width, so pixels outside the picture are skipped
            // instead of written beyond its buffer.
            if (tx < 0 || tx >= image.width) continue;
            const float coverage = static_cast<float>(row[4 * x + 3]) / 255.0f * std::clamp(c.a, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            uint8_t* out = &image.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(image.width) + static_cast<size_t>(tx)) * 4];
            const float channels[3] = {c.r, c.g, c.b};
            const float below = static_cast<float>(out[3]) / 255.0f;
            // Source-over blending with colours not multiplied by alpha, hence the division below.
            // Coverage 0.5 over alpha 0.5 gives 0.75; a channel of 255 over 0 becomes 127.5 / 0.75
            // = 170.
            const float alpha = coverage + below * (1.0f - coverage);
            for (int k = 0; k < 3; ++k) {
                const float src = std::clamp(channels[k], 0.0f, 1.0f) * 255.0f;
                const float dst = static_cast<float>(out[k]);
                const float mixed = alpha > 0 ? (src * coverage + dst * below * (1.0f - coverage)) / alpha : 0.0f;
                out[k] = static_cast<uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
            }
            out[3] = static_cast<uint8_t>(std::clamp(alpha * 255.0f, 0.0f, 255.0f));
        }
    }
    SDL_FreeSurface(rgba);
}

DecodedImage TextRasterizer::render(const std::vector<StyledRun>& runs, float wrapWidth) {
    DecodedImage image;
    if (!isOpen()) {
        image.error = face_.error.empty() ? "the text rasterizer is not open" : face_.error;
        return image;
    }
    const std::vector<Line> lines = layout(runs, wrapWidth);
    int width = 1;
    int height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    image.width = width;
    image.height = std::max(height, 1);
    // All zero is fully transparent, the ground that draw() blends onto.
    image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
    int top = 0;
    for (const Line& line : lines) {
        for (const Piece& piece : line.pieces) draw(piece, top, line.ascent, image);
        top += line.height;
    }
    return image;
}

}  // namespace frontend
