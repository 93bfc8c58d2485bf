/*
 * Stores each notice with its unscaled posting time and picks the current ones by age when asked.
 */
#include "engine/core/PlayerNotices.h"

#include "engine/core/World.h"

namespace engine {

void PlayerNotices::post(std::string text) {
    log().warning("shown to the player: " + text);
    posted_.push_back({std::move(text), time().preciseUnscaledSinceStart()});
}

std::vector<std::string> PlayerNotices::shown() const {
    const double now = time().preciseUnscaledSinceStart();
    std::vector<std::string> texts;
    for (const Notice& notice : posted_) {
        // A notice posted at 5.0 shows until just before 15.0; older ones stay in posted_.
        if (now - notice.postedAt < kShownSeconds) texts.push_back(notice.text);
    }
    return texts;
}

}  // namespace engine
