#pragma once

#include <string>
#include <vector>

namespace engine {

// Short messages the engine itself puts before the player, about the machine rather than the game (progress
// that cannot be saved). Each is logged when posted; the desktop front end shows the current ones at the
// bottom of the window.
class PlayerNotices {
public:
    static constexpr double kShownSeconds = 10.0;  // of unscaled time

    struct Notice {
        std::string text;
        double postedAt = 0.0;  // unscaled seconds since start
    };

    void post(std::string text);
    // The texts posted within the last kShownSeconds, oldest first.
    std::vector<std::string> shown() const;
    const std::vector<Notice>& posted() const { return posted_; }

private:
    std::vector<Notice> posted_;
};

}  // namespace engine
