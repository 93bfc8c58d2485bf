#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Scene and template files: JSON documents of object trees with their components and field
// values (the format is described in assets/FORMAT.md).
class SceneFile {
public:
    struct Result {
        std::vector<SceneObject*> roots;  // in no scene yet: nothing in them has come alive
        std::string error;                // names the file, the object and the field, or the full path that could not be read
        bool ok() const { return error.empty(); }
    };

    // On any error nothing of the file is left behind.
    static Result read(std::string_view text, std::string_view fileName);
    static Result readFile(const std::filesystem::path& file, std::string_view fileName);

    // Moves trees that were read into the active scene and brings them alive together, in
    // execution order.
    static void addToActiveScene(const std::vector<SceneObject*>& roots);

    // Registers a scene whose content is the file at this resource path (without ".scene.json"). A file
    // that cannot be read fails the load (see SceneManager::loadError).
    static void registerScene(std::string name, std::string resourcePath);

    // The document of these trees; ids are given in order, references outside the trees are written as null.
    static nlohmann::json write(const std::vector<const SceneObject*>& roots);
};

}  // namespace engine
