// Frame time of the game in a 1280x720 window, split into the engine's logic (one runFrame) and
// the front end's drawing (the renderer's work up to glFinish), under Mesa's software renderer.
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/frontend/frontend_frame_bench [frames] [scene file]
//
// Without a scene file it plays the game scene.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/data/SceneFile.h"
#include "frontend/DesktopFrontEnd.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kWarmUpFrames = 30;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void loadScene(const char* file) {
    if (!file) {
        engine::scenes().load(GameScenes::kGameScene);
        return;
    }
    const std::string path = file;
    engine::scenes().add("BenchScene", [path] {
        const engine::SceneFile::Result read = engine::SceneFile::readFile(path, path);
        if (read.ok()) engine::SceneFile::addToActiveScene(read.roots);
    });
    engine::scenes().load("BenchScene");
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::puts("frontend_frame_bench needs a display: run it under xvfb-run -a -s '-screen 0 1280x720x24'");
        return 0;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vaultmere-frame-bench";
    std::filesystem::remove_all(data);
    setenv("VAULTMERE_DATA", data.c_str(), 1);

    engine::randomSource().setSeed(1);
    GameSetup::registerAll();
    loadScene(argc > 2 ? argv[2] : nullptr);

    frontend::DesktopFrontEnd desktop;
    frontend::DesktopSettings settings;
    settings.vsync = false;
    const std::string error = desktop.open(settings);
    if (!error.empty()) {
        std::fprintf(stderr, "frontend_frame_bench: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> logic;
    std::vector<double> drawing;
    for (int i = 0; i < kWarmUpFrames + frames; ++i) {
        desktop.beforeFrame();
        const Clock::time_point start = Clock::now();
        engine::runFrame(kFrame);
        const double logicMs = millisecondsSince(start);
        const Clock::time_point drawStart = Clock::now();
        desktop.drawOnly();
        glFinish();
        const double drawMs = millisecondsSince(drawStart);
        if (i >= kWarmUpFrames) {
            logic.push_back(logicMs);
            drawing.push_back(drawMs);
        }
    }
    std::printf("%dx%d, %d frames (median per frame): logic %.3f ms, drawing %.3f ms\n", desktop.width(),
                desktop.height(), frames, median(logic), median(drawing));
    return 0;
}
