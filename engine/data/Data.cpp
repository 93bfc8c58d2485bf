/*
 * Forwards the data services to the current Runtime, so callers need not include it and what they
 * get follows an engine reset.
 */
#include "engine/data/Data.h"

#include "engine/core/Runtime.h"

namespace engine {

Resources& resources() { return runtime().resources(); }
void addAssetKind(std::string extension, Resources::Loader loader) {
    runtime().addAssetKind(std::move(extension), std::move(loader));
}
Asset* findAsset(std::string_view path) { return runtime().resources().loadAsset(path); }
PreferenceStore& preferences() { return runtime().preferences(); }
// Built anew at each call from the folders in force at that moment, so a call after setDataFolders
// uses the new ones.
RecordFiles records() { return RecordFiles(runtime().folders.streamingAssets, runtime().folders.persistentData); }
Device& device() { return runtime().device(); }
void setDevice(std::unique_ptr<Device> device) { runtime().setDevice(std::move(device)); }
const DataFolders& dataFolders() { return runtime().folders; }
void setDataFolders(DataFolders folders) { runtime().setFolders(std::move(folders)); }

}  // namespace engine
