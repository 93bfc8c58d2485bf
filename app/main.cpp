/*
 * Takes the game from its command line to its exit code, in a window or without one. main parses
 * the options, has ScriptedRun set up folder, script and trace, seeds the random source, registers
 * the game, asks for a scene and then tries to open the window. Each turn of the loop tests the
 * reasons to stop, runs one frame with the length the clock gives, and lets the window finish the
 * frame. A failed scene or drawing returns from inside the loop; other stops go on to the quit,
 * the end of the trace and the navigation mesh.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/ScriptedRun.h"
#include "engine/Engine.h"
#include "engine/nav/Navigation.h"
#include "engine/core/FrameClock.h"
#include "engine/data/SceneFile.h"
#include "engine/input/TouchMode.h"
#include "frontend/DesktopFrontEnd.h"
#include "game/GameSetup.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/level/GameScenes.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Plays a scene file from anywhere, in place of the boot scene.
void loadSceneFile(const std::string& path) {
    constexpr const char* kName = "SceneFromFile";
    // The path is captured by copy, so the builder does not depend on the caller's string still
    // being there when the scene is built.
    engine::scenes().add(kName, [path] {
        const engine::SceneFile::Result read = engine::SceneFile::readFile(path, path);
        if (!read.ok()) throw engine::Failure(read.error);
        engine::SceneFile::addToActiveScene(read.roots);
    });
    engine::scenes().load(kName);
}

// A scene that cannot be loaded ends the run.
bool sceneLoadFailed() {
    const std::string& error = engine::scenes().loadError();
    if (!error.empty()) std::fprintf(stderr, "vaultmere: %s\n", error.c_str());
    return !error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    PlayOptions options;
    // argv + 1 leaves out the program's own name, so parse sees options only.
    const std::string error = PlayOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "vaultmere: %s\n%s", error.c_str(), PlayOptions::usage());
        return 2;
    }
    // Answered before ScriptedRun::begin, so asking for help changes no data folder and opens no
    // trace.
    if (options.help) {
        std::fputs(PlayOptions::usage(), stdout);
        return 0;
    }
    if (const std::string runError = ScriptedRun::begin(options); !runError.empty()) {
        std::fprintf(stderr, "vaultmere: %s\n", runError.c_str());
        return 2;
    }

    engine::log().setEcho(true);
    // Without --seed one draw of random_device is used. The value is logged below, so a run can be
    // repeated by passing it back as --seed.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::randomSource().setSeed(seed);
    engine::log().info("seed " + std::to_string(seed));

    // Only says that a window is worth trying. Opening it can still fail, so later code asks
    // desktop instead.
    const bool windowed = !options.headless && hasDisplay();
    if (!options.headless && !windowed) engine::log().info("no display: running headless");
    // With neither limit a headless run would go on until the game quits or a signal comes.
    if (!windowed && !options.frames && !options.seconds) options.seconds = kDefaultHeadlessSeconds;
    if (options.screenshot && !windowed) engine::log().warning("--screenshot needs a window; none is written");

    GameSetup::registerAll();
    DevelopmentKeys::setEnabled(options.devKeys);
    engine::TouchMode::set(options.touch);
    if (options.scene) {
        loadSceneFile(*options.scene);
    } else {
        engine::scenes().load(GameScenes::kBootScene);
    }

    std::unique_ptr<frontend::DesktopFrontEnd> desktop;
    if (windowed) {
        frontend::DesktopSettings settings;
        settings.touch = options.touch;
        // A run with a frame count does not wait for the display; its default fixed steps do not
        // depend on how fast frames are shown.
        settings.vsync = !options.frames;
        if (options.screenshot) settings.screenshot = *options.screenshot;
        // The 0 stands only for runs without a screenshot, since parse refuses --screenshot
        // without --frames.
        settings.screenshotFrame = options.frames.value_or(0);
        desktop = std::make_unique<frontend::DesktopFrontEnd>();
        const std::string openError = desktop->open(settings);
        // A failure that leaves a window behind ends the program. One without a window falls back
        // to headless below, and there the default time limit has to be set again, because the
        // test above was passed over while a window was still expected.
        if (!openError.empty() && desktop->hasWindow()) {
            engine::log().error(openError);
            return 1;
        }
        if (!openError.empty()) {
            engine::log().warning(openError + ": running headless");
            desktop.reset();
            if (!options.frames && !options.seconds) options.seconds = kDefaultHeadlessSeconds;
        }
    }

    std::unique_ptr<engine::FrameClock> clock;
    // Tests desktop and not windowed, so a run whose window did not open gets fixed steps, as a
    // headless one does. At 1/64 s a step, the 10 second default comes to about 640 frames.
    if (options.realClock || (desktop && !options.frames)) {
        clock = std::make_unique<engine::RealClock>();
    } else {
        clock = std::make_unique<engine::FixedClock>();
    }

    long frame = 0;
    std::string stopReason = "quit";
    // The limits are tested before a frame, so --frames 3 runs with frame at 0, 1 and 2 and stops
    // when it is 3. When several reasons hold at once, the first one tested is the one traced.
    while (!engine::quitRequested()) {
        if (options.frames && frame >= *options.frames) {
            stopReason = "frames";
            break;
        }
        if (options.seconds && engine::time().preciseUnscaledSinceStart() >= *options.seconds) {
            stopReason = "seconds";
            break;
        }
        if (ScriptedRun::stopSignalled()) {
            stopReason = "signal";
            break;
        }
        if (desktop && !desktop->beforeFrame()) {
            stopReason = "window closed";
            break;
        }
        if (desktop && desktop->takeResumed()) clock->restart();  // the pause was no game time
        engine::runFrame(clock->nextFrameTime());
        ++frame;
        // Tested after each frame, so a later scene that fails to load ends the run as well as the
        // first.
        if (sceneLoadFailed()) return ScriptedRun::end("scene not loaded", frame, 1);
        if (desktop) {
            if (const std::string drawError = desktop->afterFrame(); !drawError.empty()) {
                engine::log().error(drawError);
                return ScriptedRun::end("error", frame, 1);
            }
        }
    }
    // However the run ends, the game quits as when it asks to itself: its quit callbacks run (the
    // lift keeps the player's place) and the preference store is written.
    engine::quitApplication();
    engine::log().info("stopped after " + std::to_string(frame) + " frames, " +
                       engine::numberText(engine::time().unscaledSinceStart()) + " s");
    // Comes after the quit, while the trace is still open for what the quit callbacks record, and
    // makes the run's end the last event.
    const int code = ScriptedRun::end(stopReason, frame, 0);
    if (options.navMesh) {
        // A mesh that cannot be written makes the exit code 1, in place of the code from above,
        // even after a signal.
        if (const std::string failure = engine::writeNavMeshObj(*options.navMesh); !failure.empty()) {
            engine::log().error("no navigation mesh written to " + *options.navMesh + ": " + failure);
            std::fprintf(stderr, "vaultmere: --navmesh %s: %s\n", options.navMesh->c_str(), failure.c_str());
            return 1;
        }
        engine::log().info("navigation mesh written to " + *options.navMesh);
    }
    return code;
}
