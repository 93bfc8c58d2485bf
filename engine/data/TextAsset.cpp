/*
 * Makes a text asset from a file's entire contents; an exception from readWholeFile passes to the
 * caller.
 */
#include "engine/data/TextAsset.h"

#include "engine/core/Failure.h"
#include "engine/data/FileBytes.h"

namespace engine {

std::unique_ptr<TextAsset> TextAsset::fromFile(const std::string& path, const std::filesystem::path& file) {
    return std::make_unique<TextAsset>(path, readWholeFile(file));
}

}  // namespace engine
