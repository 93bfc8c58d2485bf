#pragma once

namespace engine {

class Resources;

// Every kind of asset the engine loads by path, by file extension, in the order tried.
void addEngineAssetKinds(Resources& resources);

}  // namespace engine
