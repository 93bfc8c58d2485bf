#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The whole file as bytes; a Failure naming the file's full path and the reason when it cannot be read
// ("cannot read /home/ada/scene.json: it is a directory").
std::string readWholeFile(const std::filesystem::path& file);

// Writes the bytes as the whole file (made or emptied first). Empty on success, else what failed with the
// file's full path and the reason ("cannot write /home/ada/nav.obj: No space left on device").
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Writes every byte to the open file, going on after interrupted writes; false (errno set) on failure.
bool writeAllBytes(int fd, std::string_view bytes);

}  // namespace engine
