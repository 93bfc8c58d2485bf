#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// The rendering quality the player chose: a level out of a list of named levels, and the
// anti-aliasing sample count. Nothing is drawn differently here; a front end reads these, and
// changes() lets tests see what game code asked for. Refused settings leave a log line.
class Quality : public EngineSystem {
public:
    static constexpr int kAntiAliasingChoices[] = {0, 2, 4, 8};

    Quality();

    const std::vector<std::string>& levelNames() const { return levelNames_; }
    // Refused when empty or when a name is empty or repeated. A current level beyond the new
    // list moves to its last level.
    bool setLevelNames(std::vector<std::string> names);

    int level() const { return level_; }
    const std::string& levelName() const { return levelNames_[static_cast<size_t>(level_)]; }
    bool setLevel(int index);
    bool setLevel(std::string_view name);

    int antiAliasing() const { return antiAliasing_; }
    // One of 0 (off), 2, 4 or 8 samples.
    bool setAntiAliasing(int samples);

    // Each change that took effect, in order: "level High", "antiAliasing 4".
    const std::vector<std::string>& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

private:
    void moveToLevel(int index);

    std::vector<std::string> levelNames_;
    int level_ = 0;
    int antiAliasing_ = 0;
    std::vector<std::string> changes_;
};

// The quality settings of the running game.
Quality& quality();

}  // namespace engine
