#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The play executable's command line.
struct PlayOptions {
    bool headless = false;
    bool realClock = false;
    bool help = false;
    bool touch = false;
    bool devKeys = false;  // the development tools' keys answer
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::optional<std::string> screenshot;  // a PNG file written after the last frame (needs --frames)
    std::optional<std::string> scene;       // a scene file played instead of the boot scene
    std::optional<std::string> navMesh;     // the baked navigation mesh written here (OBJ) when the run ends
    std::optional<std::string> inputScript; // input played from this script
    std::optional<std::string> trace;       // the run's events written here, one JSON line each
    std::optional<std::string> dataFolder;  // the data folder of this run, in place of the player's own

    // Empty on success, else what was wrong.
    static std::string parse(const std::vector<std::string>& arguments, PlayOptions& options);
    static const char* usage();

private:
    // The field an option naming a file or folder fills, if arg is one.
    std::optional<std::string>* pathOption(const std::string& arg);
};
