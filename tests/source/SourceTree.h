#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sourcetree {

struct SourceFile {
    std::string path;  // from the project's root, as an include names it: "engine/core/World.h"
    std::vector<std::string> lines;
};

// Every header and source file below one folder of the project, in path order.
inline std::vector<SourceFile> filesUnder(const std::string& folder) {
    const std::filesystem::path root = VAULTMERE_SOURCE_DIR;
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        SourceFile file{std::filesystem::relative(entry.path(), root).generic_string(), {}};
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) file.lines.push_back(line);
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// "file:line: text", for a finding.
inline std::string at(const SourceFile& file, size_t index) {
    return file.path + ":" + std::to_string(index + 1) + ": " + file.lines[index];
}

}  // namespace sourcetree
