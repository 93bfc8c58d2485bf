#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The whole file as bytes; a Failure when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace engine
