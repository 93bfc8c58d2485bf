#pragma once

#include <string>
#include <string_view>

#include "engine/core/Entity.h"

namespace engine {

// Something loaded from the assets folder by path: a clip, an image, a text, a controller.
// Assets are shared and mutable for the whole process.
class Asset : public Entity {
public:
    explicit Asset(std::string path);
    const std::string& path() const { return path_; }
    // The file name without folders and extension.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string path_;
    std::string name_;
};

// The asset at this resource path, loaded on first use; nullptr (and a log line) when none.
Asset* findAsset(std::string_view path);

}  // namespace engine
