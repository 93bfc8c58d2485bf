/*
 * Turns the command line into a PlayOptions and holds the help text that goes with it. parse walks
 * the arguments once from left to right, writes each option straight into the caller's struct and
 * returns a message at the first one it cannot take, so after an error the struct still holds what
 * came before. Options that name a file or folder share one branch through pathOption, and the
 * numeric ones go through parseNumber. An option given twice keeps its last value.
 */
#include "app/PlayOptions.h"

#include <charconv>

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars refuses empty text,
// leading spaces, a plus sign and values out of range, and the pointer test refuses a tail: "12x"
// yields 12 but stops one character before the end, so it fails. With an unsigned T a minus sign
// is refused too.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

const char* PlayOptions::usage() {
    return "usage: vaultmere [--headless] [--frames N] [--seconds S] [--seed N] [--real-clock] [--touch]\n"
           "                [--screenshot FILE] [--scene FILE] [--navmesh FILE] [--input-script FILE]\n"
           "                [--trace FILE] [--data DIR] [--dev-keys] [--help]\n"
           "  --headless    run without a window (also the case when there is no display)\n"
           "  --frames N    stop after N frames\n"
           "  --seconds S   stop after S seconds of the game's clock (unscaled, so a paused game still stops)\n"
           "  --seed N      seed of the random source (default: a fresh one, printed at start)\n"
           "  --real-clock  pace frames by the wall clock at 60 per second (default: exact 1/64 s steps;\n"
           "                in a window without --frames, always the wall clock)\n"
           "  --touch       play as on a touch screen, with the touch control panel; in a window, touches\n"
           "                or the mouse as one finger instead of mouse aiming\n"
           "  --screenshot FILE  in a window: write the last frame's picture to FILE (PNG); needs --frames\n"
           "  --scene FILE  play this scene file instead of starting from the boot scene\n"
           "  --navmesh FILE  when the run ends, write the baked navigation mesh to FILE (OBJ) for inspection\n"
           "  --input-script FILE  play the input in FILE (format: assets/SCRIPTED-RUNS.md), beside any other input\n"
           "  --trace FILE  write the run's events to FILE, one JSON line each\n"
           "  --data DIR    keep this run's progress in DIR (as VAULTMERE_DATA does), not in the player's own\n"
           "  --dev-keys    the keys of the development tools answer (some erase or rewrite the saved progress)\n"
           "  --help        show this text\n"
           "A headless run with neither --frames nor --seconds stops after 10 seconds.\n";
}

// The pointer leads into this object, so parse can fill the field without knowing which one it is.
// Null means that arg is no such option, and parse goes on to its later branches.
std::optional<std::string>* PlayOptions::pathOption(const std::string& arg) {
    if (arg == "--screenshot") return &screenshot;
    if (arg == "--scene") return &scene;
    if (arg == "--navmesh") return &navMesh;
    if (arg == "--input-script") return &inputScript;
    if (arg == "--trace") return &trace;
    if (arg == "--data") return &dataFolder;
    return nullptr;
}

std::string PlayOptions::parse(const std::vector<std::string>& arguments, PlayOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves i onto the value it returns, so the loop does not read that value as an option.
        // The next argument is taken whatever it looks like, which is how "--frames -1" reaches
        // the range check. After the last argument it returns null and leaves i alone.
        const auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--real-clock") {
            options.realClock = true;
        } else if (arg == "--touch") {
            options.touch = true;
        } else if (arg == "--dev-keys") {
            options.devKeys = true;
        } else if (std::optional<std::string>* path = options.pathOption(arg)) {
            const std::string* v = value();
            // An empty name is refused like a missing one, so a path that parse has set is not
            // empty.
            if (!v || v->empty()) return arg + (arg == "--data" ? " takes a folder" : " takes a file");
            *path = *v;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            long n = 0;
            // Zero is accepted: the main loop then stops before its first frame.
            if (!v || !parseNumber(*v, n) || n < 0) return "--frames takes a whole number of frames";
            options.frames = n;
        } else if (arg == "--seconds") {
            const std::string* v = value();
            double s = 0;
            // Written as !(s >= 0) and not as s < 0, because from_chars also reads "nan", and only
            // this form refuses it.
            if (!v || !parseNumber(*v, s) || !(s >= 0)) return "--seconds takes a number of seconds";
            options.seconds = s;
        } else if (arg == "--seed") {
            const std::string* v = value();
            uint64_t n = 0;
            if (!v || !parseNumber(*v, n)) return "--seed takes a whole number";
            options.seed = n;
        } else {
            return "unknown option " + arg;
        }
    }
    // Tested after the loop, so the two options may come in either order.
    if (options.screenshot && !options.frames) return "--screenshot needs --frames N";
    return {};
}
