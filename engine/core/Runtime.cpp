/*
 * Creates the engine's shared services when they are first asked for, keeps the frame's systems
 * sorted and takes everything down in a fixed order. The asset and preference stores depend on the
 * current folders, so changing those drops both and the next request makes them anew. Asset kinds
 * added by the host are remembered apart, so that each new asset store gets them again.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/data/PreferenceStore.h"
#include "engine/data/Resources.h"
#include "engine/device/HeadlessDevice.h"

namespace engine {

Runtime::Runtime() = default;

Runtime::~Runtime() { teardown(); }

// Routines go first, as clearing them still writes to living components. The systems list holds
// plain pointers to the services, so it is emptied before they are freed.
void Runtime::teardown() {
    routines.clear();
    lifecycle.clear();
    calls.clear();
    scenes.clear();
    components.clear();
    systems.clear();
    services_.clear();
    resources_.reset();
    preferences_.reset();
}

void Runtime::addSystem(EngineSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) != systems.end()) return;
    // upper_bound puts a system behind those of equal order: adding another 20 to 10, 20, 30
    // places it after the existing 20.
    const auto at = std::upper_bound(systems.begin(), systems.end(), &system,
                                     [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
    systems.insert(at, &system);
}

void Runtime::addService(std::type_index type, std::unique_ptr<EngineSystem> system) {
    addSystem(*system);
    services_.emplace(type, std::move(system));
}

Resources& Runtime::resources() {
    if (!resources_) {
        resources_ = std::make_unique<Resources>(folders.assets);
        for (const auto& [extension, loader] : hostAssetKinds_) resources_->addKind(extension, loader);
    }
    return *resources_;
}

void Runtime::addAssetKind(std::string extension, AssetLoader loader) {
    if (resources_) resources_->addKind(extension, loader);
    hostAssetKinds_.emplace_back(std::move(extension), std::move(loader));
}

PreferenceStore& Runtime::preferences() {
    if (!preferences_) {
        preferences_ = std::make_unique<PreferenceStore>(folders.persistentData / "preferences.db");
        preferences_->setOnSaved([this] { trace.record(TraceSink::kSave); });
    }
    return *preferences_;
}

void Runtime::flushPreferences() {
    if (preferences_ && preferences_->hasUnsavedChanges()) preferences_->flush();
}

void Runtime::savePreferences() {
    if (preferences_) preferences_->save();
}

void Runtime::flushPreferencesAtFrameEnd() {
    if (!preferences_ || !preferences_->hasUnsavedChanges()) return;
    const double now = time.preciseUnscaledSinceStart();
    // After a write at 3.0 s, a frame end at 3.4 s is skipped and one at 3.5 s writes. The
    // negative starting value lets the first one through at time 0.
    if (now - lastFrameEndFlush_ < kPreferenceFlushInterval) return;
    // Only a write counts: a failing store keeps its own delay between tries.
    preferences_->flush();
    if (!preferences_->hasUnsavedChanges()) lastFrameEndFlush_ = now;
}

Device& Runtime::device() {
    if (!device_) device_ = std::make_unique<HeadlessDevice>();
    return *device_;
}

void Runtime::setDevice(std::unique_ptr<Device> newDevice) { device_ = std::move(newDevice); }

// References obtained earlier from resources() or preferences() are no longer valid after this
// call.
void Runtime::setFolders(DataFolders newFolders) {
    preferences_.reset();  // flushes to the old folder
    resources_.reset();
    folders = std::move(newFolders);
}

}  // namespace engine
