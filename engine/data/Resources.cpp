/*
 * Turns resource paths into files under one root folder and keeps what it loads, so a later
 * request gets the same object. Templates and other assets have separate caches, but both find
 * their files through fileFor, which checks the path first. Reading a template can ask for further
 * templates, so templateAt may be entered again while it waits for SceneFile; loading_ holds the
 * chain being read. Asynchronous requests only queue up, and completeAsyncLoads later serves them
 * through the same two loaders.
 */
#include "engine/data/Resources.h"

#include "engine/core/Guard.h"
#include "engine/core/JsonInput.h"
#include "engine/core/ObjectCopy.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetKinds.h"
#include "engine/data/SceneFile.h"

namespace engine {

// The engine's own kinds are registered here, so loadAsset tries them before a kind added later.
Resources::Resources(std::filesystem::path root) : root_(std::move(root)) { addEngineAssetKinds(*this); }

void Resources::addKind(std::string extension, Loader loader) {
    kinds_.emplace_back(std::move(extension), std::move(loader));
}

bool Resources::validPath(std::string_view path) const {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the last round starts at 2, the
    // size, finds an empty segment and refuses the path.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::fileFor(std::string_view path, std::string_view extension) const {
    if (!validPath(path)) return std::nullopt;
    const std::filesystem::path file = root_ / (std::string(path) + std::string(extension));
    // Links inside the assets folder must not lead out of it either.
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts don't exist, so a missing file is not
    // an error here; callers test for existence themselves.
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root_, error);
    if (error) return std::nullopt;
    // The comparison goes by whole path components, so a root ".../assets" does not match
    // ".../assets2/x" as a plain text prefix would.
    const auto [rootEnd, unused] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd != realRoot.end()) return std::nullopt;
    return file;
}

SceneObject* Resources::templateAt(std::string_view path) {
    // A cached Ref can have become empty; the template is then read again and its entry replaced.
    if (const auto it = templates_.find(path); it != templates_.end()) {
        if (SceneObject* loaded = it->second.get()) return loaded;
    }
    Log& log = runtime().log;
    const auto file = fileFor(path, kTemplateExtension);
    if (!file) {
        log.error("resource path refused: " + shownText(path));
        return nullptr;
    }
    // Nothing is logged for a missing file; loadCopy and the scene reader report it with their own
    // context.
    if (!std::filesystem::exists(*file)) return nullptr;
    // A template enters the cache only once it is complete, so a loop shows up here: when A uses B
    // and B uses A, loading_ is [A, B] as A is asked for again.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        log.error("template " + shownText(path) + " contains itself");
        return nullptr;
    }
    if (loading_.size() >= kMaxTemplateNesting) {
        log.error("template " + shownText(path) + " is nested too deep: more than " +
                  std::to_string(kMaxTemplateNesting) + " templates inside one another, from " +
                  shownText(loading_.front()));
        return nullptr;
    }
    // The entry must stay in place for the whole read, because nested templateAt calls happen
    // inside readFile.
    loading_.emplace_back(path);
    const SceneFile::Result result = SceneFile::readFile(*file, std::string(path) + kTemplateExtension);
    loading_.pop_back();
    if (!result.ok()) {
        log.error(result.error);
        return nullptr;
    }
    if (result.roots.size() != 1) {
        log.error(std::string(path) + kTemplateExtension + ": a template holds exactly one root object");
        for (SceneObject* root : result.roots) discardDetached(*root);
        return nullptr;
    }
    templates_[std::string(path)] = *result.roots.front();
    return result.roots.front();
}

SceneObject* Resources::loadCopy(std::string_view path) {
    const SceneObject* original = templateAt(path);
    if (!original) {
        runtime().log.error("no template at " + shownText(path));
        return nullptr;
    }
    return &instantiate(*original);
}

// The first kind whose file exists decides the result: if its loader throws, no further kind is
// tried. Failures are not cached, so the next call tries again.
Asset* Resources::loadAsset(std::string_view path) {
    if (const auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    Log& log = runtime().log;
    for (const auto& [extension, loader] : kinds_) {
        const auto file = fileFor(path, extension);
        if (!file) {
            log.error("resource path refused: " + shownText(path));
            return nullptr;
        }
        if (!std::filesystem::exists(*file)) continue;
        try {
            std::unique_ptr<Asset> asset = loader(std::string(path), *file);
            Asset* result = asset.get();
            assets_.emplace(std::string(path), std::move(asset));
            return result;
        } catch (const std::exception& e) {
            log.error("cannot load " + shownText(path) + ": " + e.what());
            return nullptr;
        }
    }
    log.error("no asset at " + shownText(path));
    return nullptr;
}

// A template file wins over another asset at the same path, and if it cannot be read no other
// asset is tried. done is set either way; found() tells whether anything was loaded.
void Resources::fillLoad(AsyncLoad& load, std::string_view path) {
    const auto file = fileFor(path, kTemplateExtension);
    if (file && std::filesystem::exists(*file)) {
        if (SceneObject* t = templateAt(path)) load.templateObject = *t;
    } else {
        if (Asset* a = loadAsset(path)) load.asset = Ref<Asset>(a);
    }
    load.done = true;
}

std::shared_ptr<AsyncLoad> Resources::loadAsync(std::string_view path, std::function<void(const AsyncLoad&)> done) {
    auto load = std::make_shared<AsyncLoad>();
    pending_.push_back({std::string(path), load, std::move(done), runtime().time.frameCount()});
    return load;
}

void Resources::completeAsyncLoads(uint64_t frame) {
    std::vector<Pending> due;
    std::vector<Pending> later;
    // A request made in frame 10 waits while frame is 10 and is served from 11 on. The queue is
    // split before any callback runs, because a callback may call loadAsync and so add to
    // pending_.
    for (Pending& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (Pending& p : due) {
        fillLoad(*p.load, p.path);
        if (p.done) guarded(nullptr, "asynchronous load of \"" + p.path + "\"", [&] { p.done(*p.load); });
    }
}

}  // namespace engine
