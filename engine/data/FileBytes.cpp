#include "engine/data/FileBytes.h"

#include <fstream>
#include <sstream>

#include "engine/core/Failure.h"

namespace engine {

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
