/*
 * Holds the chosen level, its list of names and the sample count, and records changes as text.
 * Setters validate first and return false with the state untouched on refusal. Asking for the
 * current value succeeds but records nothing. Both setLevel forms and a shrinking name list end in
 * moveToLevel, which keeps the index and the record in step.
 */
#include "engine/render/Quality.h"

#include <algorithm>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

// Starts at "High", index 2 of the three names; this overrides the 0 given in the class.
Quality::Quality() : levelNames_{"Low", "Medium", "High"}, level_(2) {}

Quality& quality() { return runtime().service<Quality>(); }

bool Quality::setLevelNames(std::vector<std::string> names) {
    // The set drops repeats, so {"Low", "Low"} leaves 1 entry against 2 names and is refused.
    const std::set<std::string> distinct(names.begin(), names.end());
    const bool anyEmpty = std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
    if (names.empty() || anyEmpty || distinct.size() != names.size()) {
        log().warning("quality level names must be a list of distinct, non-empty names");
        return false;
    }
    levelNames_ = std::move(names);
    const int last = static_cast<int>(levelNames_.size()) - 1;
    // Runs after the list is replaced, so the record uses the new name: level 2 with two new names
    // becomes level 1. A level that still fits keeps its index, even if its name differs now, and
    // nothing is recorded.
    if (level_ > last) moveToLevel(last);
    return true;
}

bool Quality::setLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levelNames_.size())) {
        log().warning("no quality level " + std::to_string(index) + " of " + std::to_string(levelNames_.size()));
        return false;
    }
    if (index != level_) moveToLevel(index);
    return true;
}

bool Quality::setLevel(std::string_view name) {
    const auto it = std::find(levelNames_.begin(), levelNames_.end(), name);
    if (it == levelNames_.end()) {
        log().warning("no quality level named \"" + std::string(name) + "\"");
        return false;
    }
    // The position in the list is the level index, so the index overload handles the rest.
    return setLevel(static_cast<int>(it - levelNames_.begin()));
}

bool Quality::setAntiAliasing(int samples) {
    if (std::find(std::begin(kAntiAliasingChoices), std::end(kAntiAliasingChoices), samples) ==
        std::end(kAntiAliasingChoices)) {
        log().warning("anti-aliasing must be 0, 2, 4 or 8 samples, not " + std::to_string(samples));
        return false;
    }
    if (samples != antiAliasing_) {
        antiAliasing_ = samples;
        changes_.push_back("antiAliasing " + std::to_string(samples));
    }
    return true;
}

void Quality::moveToLevel(int index) {
    level_ = index;
    // levelName() reads level_, so the index must be stored before this line.
    changes_.push_back("level " + levelName());
}

}  // namespace engine
