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

    // Empty on success, else what was wrong.
    static std::string parse(const std::vector<std::string>& arguments, PlayOptions& options);
    static const char* usage();
};
