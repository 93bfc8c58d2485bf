#pragma once

#include <memory>
#include <string>

#include "engine/data/AudioClip.h"
#include "engine/data/FileBytes.h"
#include "engine/data/Image.h"
#include "engine/data/TextAsset.h"
#include "engine/data/VideoClip.h"
#include "engine/data/DataFolders.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/RecordFiles.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"

namespace engine {

// The data services of the running engine.
Resources& resources();
// A kind of asset the host (the game) loads by path, beside the engine's own, until the engine is reset.
void addAssetKind(std::string extension, Resources::Loader loader);
PreferenceStore& preferences();
RecordFiles records();
Device& device();
// Replaces the device (the desktop front end, or a test's fake).
void setDevice(std::unique_ptr<Device> device);

const DataFolders& dataFolders();
// Flushes and closes the preference store and forgets loaded resources, then uses these folders.
void setDataFolders(DataFolders folders);

}  // namespace engine
