#include "engine/core/Runtime.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Resources.h"
#include "engine/device/HeadlessDevice.h"

namespace engine {

Runtime::Runtime() = default;

Runtime::~Runtime() { teardown(); }

void Runtime::teardown() {
    routines.clear();
    lifecycle.clear();
    calls.clear();
    scenes.clear();
    systems.clear();
    resources_.reset();
    preferences_.reset();
}

Resources& Runtime::resources() {
    if (!resources_) resources_ = std::make_unique<Resources>(folders.assets);
    return *resources_;
}

PreferenceStore& Runtime::preferences() {
    if (!preferences_) preferences_ = std::make_unique<PreferenceStore>(folders.persistentData / "preferences.db");
    return *preferences_;
}

void Runtime::flushPreferences() {
    if (preferences_ && preferences_->hasUnsavedChanges()) preferences_->flush();
}

Device& Runtime::device() {
    if (!device_) device_ = std::make_unique<HeadlessDevice>();
    return *device_;
}

void Runtime::setDevice(std::unique_ptr<Device> newDevice) { device_ = std::move(newDevice); }

void Runtime::setFolders(DataFolders newFolders) {
    preferences_.reset();  // flushes to the old folder
    resources_.reset();
    folders = std::move(newFolders);
}

}  // namespace engine
