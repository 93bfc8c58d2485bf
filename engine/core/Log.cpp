/*
 * Turns each text into one printable line, then keeps it in memory with its level and, when echo
 * is on, prints it. The three level methods go through write, which calls escaped first, so kept
 * and echoed lines hold the same text. contains and count search those kept lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

// Keep memory bounded in long headless runs; tests never come near this.
constexpr size_t kMaxKeptLines = 100000;

const char* prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

// Writes exactly the given number of hex digits, highest first: 0x1B with two digits takes shift 4
// for 1, then shift 0 for B.
void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of text, 0 when it is not one.
size_t sequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test must come first, since byte(1) would otherwise read past a sequence cut off at
    // the end of the text.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::string Log::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (c < 0x80) {
            appendHex(out, "\\x", c, 2);
            ++i;
        } else if (const size_t length = sequenceLength(text.substr(i)); length == 0) {
            appendHex(out, "\\x", c, 2);  // not UTF-8
            // Only one byte is consumed, so a valid character right after a stray byte is still
            // recognised.
            ++i;
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            appendHex(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);  // C1 controls, U+0080-U+009F
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

// The text is escaped before the level prefix is added, and the prefix appears only in the echo,
// never in the kept line.
void Log::write(LogLevel level, std::string_view text) {
    std::string line = escaped(text);
    if (echo_) std::fprintf(stdout, "%s%s\n", prefixOf(level), line.c_str());
    // At the limit the oldest 50000 lines go at once, so the cost of shifting the rest is paid
    // rarely rather than on each write.
    if (lines_.size() >= kMaxKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    lines_.push_back({level, std::move(line)});
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences. The fragment is compared with escaped text, so a search
// for a real newline finds nothing.
size_t Log::count(std::string_view fragment) const {
    size_t n = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
