#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "engine/Engine.h"
#include "engine/core/FrameClock.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

}  // namespace

int main(int argc, char** argv) {
    PlayOptions options;
    const std::string error = PlayOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "vaultmere: %s\n%s", error.c_str(), PlayOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(PlayOptions::usage(), stdout);
        return 0;
    }

    engine::log().setEcho(true);
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::randomSource().setSeed(seed);
    engine::log().info("seed " + std::to_string(seed));

    if (!options.headless) {
        engine::log().info(hasDisplay() ? "the desktop window is not built yet: running headless"
                                        : "no display: running headless");
    }
    if (!options.frames && !options.seconds) options.seconds = kDefaultHeadlessSeconds;

    GameSetup::registerAll();
    engine::scenes().load(GameScenes::kBootScene);

    std::unique_ptr<engine::FrameClock> clock;
    if (options.realClock) {
        clock = std::make_unique<engine::RealClock>();
    } else {
        clock = std::make_unique<engine::FixedClock>();
    }

    long frame = 0;
    while (!engine::quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && engine::time().preciseUnscaledSinceStart() >= *options.seconds) break;
        engine::runFrame(clock->nextFrameTime());
        ++frame;
    }
    engine::log().info("stopped after " + std::to_string(frame) + " frames, " +
                       engine::numberText(engine::time().unscaledSinceStart()) + " s");
    return 0;
}
