// Frame time of the game in a 1280x720 window, split into the engine's logic (one runFrame) and
// the front end's drawing (the renderer's work up to glFinish), under Mesa's software renderer.
// One run measures an empty scene first (the camera, the clear and the post-processing of the
// game scene's global volume) and then the scene it plays, so the two compare.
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
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "frontend/DesktopFrontEnd.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kWarmUpFrames = 10;
constexpr int kFramesPerTurn = 20;
// The drawing of the game scene (the whole laboratory) may take at most this many times that of the empty scene.
constexpr double kDrawingRatio = 3.0;

struct Medians {
    double logic = 0.0;
    double drawing = 0.0;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A main camera and the game scene's global volume (its vignette), nothing else.
void buildEmptyScene() {
    engine::SceneObject& camera = engine::createObject("Main Camera");
    camera.setTag(engine::Camera::kMainTag);
    camera.addComponent<engine::Camera>();
    engine::createObject("Global Volume").addComponent<engine::PostProcessVolume>().addOverride<engine::Vignette>().intensity = 0.3f;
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
    // A returning run: no privacy panel in front of the first rooms.
    engine::preferences().setInt("Pistol", 10);
    engine::preferences().setInt("IsFirstPlay", 1);

    frontend::DesktopFrontEnd desktop;
    frontend::DesktopSettings settings;
    settings.vsync = false;
    const std::string error = desktop.open(settings);
    if (!error.empty()) {
        std::fprintf(stderr, "frontend_frame_bench: %s\n", error.c_str());
        return 1;
    }
    // Frames of each, in turns of a few, so a machine whose load changes meanwhile weighs on both alike.
    std::vector<double> playedLogic, playedDrawing, emptyLogic, emptyDrawing;
    const auto measure = [&desktop](int count, std::vector<double>& logic, std::vector<double>& drawing) {
        for (int i = 0; i < kWarmUpFrames + count; ++i) {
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
    };
    engine::scenes().add("EmptyBenchScene", buildEmptyScene);
    const int turns = std::max(1, frames / kFramesPerTurn);
    for (int turn = 0; turn < turns; ++turn) {
        // The scene first: the quality settings it makes (anti-aliasing) hold for the empty one too.
        loadScene(argc > 2 ? argv[2] : nullptr);
        measure(kFramesPerTurn, playedLogic, playedDrawing);
        engine::scenes().load("EmptyBenchScene");
        measure(kFramesPerTurn, emptyLogic, emptyDrawing);
    }
    const Medians played{median(playedLogic), median(playedDrawing)};
    const Medians empty{median(emptyLogic), median(emptyDrawing)};
    std::printf("%dx%d, %d frames each in turns of %d (median per frame)\n", desktop.width(), desktop.height(),
                turns * kFramesPerTurn, kFramesPerTurn);
    std::printf("empty scene: logic %.3f ms, drawing %.3f ms\n", empty.logic, empty.drawing);
    std::printf("%s: logic %.3f ms, drawing %.3f ms\n", argc > 2 ? argv[2] : "game scene", played.logic, played.drawing);
    const double ratio = empty.drawing > 0.0 ? played.drawing / empty.drawing : 0.0;
    std::printf("drawing ratio to the empty scene: %.2f\nwithin %.1fx: %s\n", ratio, kDrawingRatio,
                ratio <= kDrawingRatio ? "yes" : "no");
    return 0;
}
