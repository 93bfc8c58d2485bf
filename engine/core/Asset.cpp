/*
 * Names an asset by what follows the last slash in its path.
 */
#include "engine/core/Asset.h"

namespace engine {

Asset::Asset(std::string path) : path_(std::move(path)) {
    const size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace engine
