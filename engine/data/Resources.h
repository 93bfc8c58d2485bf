#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// One asynchronous load. It completes in a later frame than the one that asked for it.
struct AsyncLoad {
    bool done = false;
    Ref<SceneObject> templateObject;  // when the path names a template (the shared one, not a copy)
    Ref<Asset> asset;                 // when it names any other asset
    bool found() const { return templateObject || asset; }
};

// Assets by resource path under one root ("Prefabs/Sign/EnemySign", no extension). Each file is
// loaded once and shared, mutable, for the whole process. A path that leaves the root, or names no
// asset, gives nothing and a log line.
class Resources {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& path, const std::filesystem::path& file)>;

    static constexpr const char* kTemplateExtension = ".template.json";
    static constexpr const char* kSceneExtension = ".scene.json";
    // A template may use templates that use templates, this many in all; every level of the chain is read
    // while the one outside it is being read.
    static constexpr size_t kMaxTemplateNesting = 8;

    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The file for a resource path with this extension, when the path stays inside the root.
    std::optional<std::filesystem::path> fileFor(std::string_view path, std::string_view extension) const;

    // The shared template at this path (an object tree in no scene).
    SceneObject* templateAt(std::string_view path);
    // A new copy of the template in the active scene, named "<name>(Clone)".
    SceneObject* loadCopy(std::string_view path);
    Asset* loadAsset(std::string_view path);
    template <typename T>
    T* load(std::string_view path) {
        return dynamic_cast<T*>(loadAsset(path));
    }

    std::shared_ptr<AsyncLoad> loadAsync(std::string_view path, std::function<void(const AsyncLoad&)> done = {});
    // Engine side: completes the loads asked for in earlier frames.
    void completeAsyncLoads(uint64_t frame);

    // Kinds of asset by file extension, tried in the order added.
    void addKind(std::string extension, Loader loader);

private:
    struct Pending {
        std::string path;
        std::shared_ptr<AsyncLoad> load;
        std::function<void(const AsyncLoad&)> done;
        uint64_t frame;
    };
    bool validPath(std::string_view path) const;
    void fillLoad(AsyncLoad& load, std::string_view path);

    std::filesystem::path root_;
    std::vector<std::pair<std::string, Loader>> kinds_;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::vector<Pending> pending_;
    std::vector<std::string> loading_;  // templates being read, to refuse one that contains itself
};

}  // namespace engine
