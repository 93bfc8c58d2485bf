/*
 * Chooses the data folders from environment variables, falling back step by step to built-in
 * paths. It works out paths and creates no folder.
 */
#include "engine/data/DataFolders.h"

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the fallbacks apply to it too.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

DataFolders DataFolders::defaults() {
    DataFolders folders;
    folders.assets = fromEnvironment("VAULTMERE_ASSETS");
#ifdef VAULTMERE_DEFAULT_ASSETS
    if (folders.assets.empty()) folders.assets = VAULTMERE_DEFAULT_ASSETS;
#endif
    if (folders.assets.empty()) folders.assets = "assets";
    // Derived once the assets root is final, so it follows whichever fallback was taken: "assets"
    // gives "assets/StreamingAssets".
    folders.streamingAssets = folders.assets / "StreamingAssets";

    folders.persistentData = fromEnvironment("VAULTMERE_DATA");
    if (folders.persistentData.empty()) {
        const std::filesystem::path xdg = fromEnvironment("XDG_DATA_HOME");
        const std::filesystem::path home = fromEnvironment("HOME");
        if (!xdg.empty()) {
            folders.persistentData = xdg / "vaultmere";
        } else if (!home.empty()) {
            folders.persistentData = home / ".local" / "share" / "vaultmere";
        } else {
            folders.persistentData = "vaultmere-data";
        }
    }
    return folders;
}

}  // namespace engine
