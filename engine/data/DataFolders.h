#pragma once

#include <filesystem>

namespace engine {

// Where data lives: the assets root (read-only resources and scenes), the streaming-assets folder
// (read-only records shipped with the game) and the persistent-data folder (everything written).
struct DataFolders {
    std::filesystem::path assets;
    std::filesystem::path streamingAssets;
    std::filesystem::path persistentData;

    // The assets beside the build (or $VAULTMERE_ASSETS), and the user's data folder
    // ($VAULTMERE_DATA, else $XDG_DATA_HOME/vaultmere, else ~/.local/share/vaultmere).
    static DataFolders defaults();
};

}  // namespace engine
