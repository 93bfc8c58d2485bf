/*
 * Finds a font file by running fc-match and checking its answer. findCjkFont() runs the command
 * and parseAnswer() splits the output; failures travel in FontFace::error.
 */
#include "frontend/FontLocator.h"

#include <cstdio>
#include <filesystem>

namespace frontend {

namespace {

constexpr const char* kMissing =
    "no Chinese font: install the Debian package fonts-noto-cjk (scripts/deps does), fc-match answered ";

}  // namespace

// "/a.ttc|2|Noto Sans CJK SC" gives file "/a.ttc" and index 2; an empty index counts as 0. With
// fewer than two bars the whole answer is quoted in the error.
FontFace FontLocator::parseAnswer(const std::string& answer) {
    FontFace face;
    const size_t first = answer.find('|');
    const size_t second = first == std::string::npos ? std::string::npos : answer.find('|', first + 1);
    if (second == std::string::npos) {
        face.error = std::string(kMissing) + "\"" + answer + "\"";
        return face;
    }
    face.file = answer.substr(0, first);
    const std::string index = answer.substr(first + 1, second - first - 1);
    const std::string family = answer.substr(second + 1);
    face.index = index.empty() ? 0 : std::strtol(index.c_str(), nullptr, 10);
    // fc-match answers with its closest font when the family is not installed, so the family name
    // has to be checked.
    if (family.find("CJK") == std::string::npos) face.error = std::string(kMissing) + "\"" + family + "\"";
    return face;
}

FontFace FontLocator::findCjkFont() {
    const std::string command = std::string("fc-match -f '%{file}|%{index}|%{family}' '") + kFamily + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {{}, 0, "cannot run fc-match (install the Debian package fontconfig)"};
    std::string answer;
    char buffer[512];
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) answer.append(buffer, read);
    const int status = pclose(pipe);
    // A failing status alone is not fatal: output that did arrive is still parsed.
    if (status != 0 && answer.empty()) return {{}, 0, "fc-match failed (install the Debian package fontconfig)"};
    FontFace face = parseAnswer(answer);
    if (face.error.empty() && !std::filesystem::exists(face.file)) face.error = std::string(kMissing) + face.file;
    return face;
}

}  // namespace frontend
