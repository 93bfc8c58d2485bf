#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CallScheduler.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/data/DataFolders.h"

namespace engine {

class Asset;
class Device;
class PreferenceStore;
class Resources;

// Every piece of engine state, in one place so one call can reset it all. Engine side only:
// game code reaches these through the functions of World.h.
struct Runtime {
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Ends every routine and frees every object without calling back into them.
    void teardown();

    TraceSink trace;  // first, so that it outlives every service that writes to it
    Log log;
    PlayerNotices notices;
    Random random;
    Time time;
    Lifecycle lifecycle;
    CallScheduler calls{time};
    SceneManager scenes;
    ComponentIndex components;
    RoutineScheduler routines{time};
    std::vector<EngineSystem*> systems;
    std::vector<EngineSystem*> systemsInStep;  // storage for the copy a frame's hooks run over
    bool quitRequested = false;

    DataFolders folders = DataFolders::defaults();
    // Made on first use, from the folders, with the engine's kinds of asset and those the host added.
    Resources& resources();
    using AssetLoader = std::function<std::unique_ptr<Asset>(const std::string& path, const std::filesystem::path& file)>;
    void addAssetKind(std::string extension, AssetLoader loader);
    PreferenceStore& preferences();
    bool preferencesOpen() const { return preferences_ != nullptr; }
    bool resourcesMade() const { return resources_ != nullptr; }
    // Frame ends write what changed in the store at most this often, in unscaled frame time (so a
    // headless run writes on the same frames every time).
    static constexpr double kPreferenceFlushInterval = 0.5;
    // Writes what changed in the store, when it is open; the second without waiting out the delay of a
    // failing store (pause and quit).
    void flushPreferences();
    void savePreferences();
    // As flushPreferences at the end of a frame, when the interval since the last such write has passed.
    void flushPreferencesAtFrameEnd();
    Device& device();
    void setDevice(std::unique_ptr<Device> device);
    void setFolders(DataFolders newFolders);

    // The one instance of an engine subsystem (physics, animation, audio, input...), made on first
    // use and taking part in the frame from then on. It outlives every scene object.
    template <typename S>
    S& service() {
        const auto it = services_.find(typeid(S));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto made = std::make_unique<S>();
        S& result = *made;
        addService(typeid(S), std::move(made));
        return result;
    }
    // Adds a system to the frame, in its order.
    void addSystem(EngineSystem& system);

private:
    void addService(std::type_index type, std::unique_ptr<EngineSystem> system);

    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> services_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::pair<std::string, AssetLoader>> hostAssetKinds_;  // kept when the folders change
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<Device> device_;
    double lastFrameEndFlush_ = -kPreferenceFlushInterval;
};

Runtime& runtime();

}  // namespace engine
