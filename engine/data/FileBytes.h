#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The whole file as bytes; a Failure naming the file's full path and the reason when it cannot be read
// ("cannot read /home/ada/scene.json: it is a directory").
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace engine
