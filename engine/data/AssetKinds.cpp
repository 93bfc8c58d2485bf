/*
 * Ties file extensions to the functions that load them, for Resources to call with an asset's path
 * and its file.
 */
#include "engine/data/AssetKinds.h"

#include "engine/animation/AnimatorController.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Image.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/data/VideoClip.h"

namespace engine {

void addEngineAssetKinds(Resources& resources) {
    // The explicit base pointer gives the lambda the return type a loader needs; ownership passes
    // to the caller.
    resources.addKind(".wav", [](const std::string& path, const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(AudioClip::fromWaveFile(path, file));
    });
    resources.addKind(".png", [](const std::string& path, const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(Image::fromPngFile(path, file));
    });
    // The longer ending matters: ".json" alone would not tell a video from an animator controller.
    resources.addKind(".video.json", [](const std::string& path, const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(VideoClip::fromDescription(path, file));
    });
    resources.addKind(".txt", [](const std::string& path, const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(TextAsset::fromFile(path, file));
    });
    resources.addKind(".controller.json", AnimatorController::fromFile);
}

}  // namespace engine
