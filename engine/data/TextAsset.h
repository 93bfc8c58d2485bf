/*
 * Keeps the contents of a file as one string, set at construction and not changed by anything
 * here.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A text file, whole.
class TextAsset : public Asset {
public:
    TextAsset(std::string path, std::string text) : Asset(std::move(path)), text_(std::move(text)) {}
    // The reference is good only while the asset lives.
    const std::string& text() const { return text_; }

    static std::unique_ptr<TextAsset> fromFile(const std::string& path, const std::filesystem::path& file);

private:
    std::string text_;
};

}  // namespace engine
