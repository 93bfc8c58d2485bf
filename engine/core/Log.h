#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;  // UTF-8, one line
};

// The one log sink. Lines are kept so tests can read them; the play executable echoes them.
// Texts often carry names and values read from data files, so every line is written escaped: control
// characters become \n, \t, \xNN or \uNNNN and bytes that are not UTF-8 become \xNN; nothing read from a
// file can break a line or drive the terminal.
class Log {
public:
    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    // Echo every line to standard output as it is written.
    void setEcho(bool echo) { echo_ = echo; }

    // The text as a line of the log holds it.
    static std::string escaped(std::string_view text);

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

}  // namespace engine
