/*
 * Feeds hand-made SDL window events to WindowPause and checks when the game pauses and resumes.
 * follow() returns true only for an event that changes the paused state, and components hear of
 * that change through onPause(). Focus and minimising are tracked apart, so regaining one does not
 * make up for the other.
 */
#include "frontend/WindowPause.h"

#include <vector>

#include "engine/data/Data.h"
#include "tests/support/EngineTest.h"

namespace {

class WindowPauseTest : public testsupport::EngineTest {};

// Keeps every call in order, so a repeated pause would show as an extra entry.
struct PauseListener : engine::Component {
    void onPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

SDL_WindowEvent windowEvent(SDL_WindowEventID id) {
    // Zeroes the fields the test does not set, so no stray values reach follow().
    SDL_WindowEvent e{};
    e.type = SDL_WINDOWEVENT;
    e.event = static_cast<Uint8>(id);
    return e;
}

}  // namespace

// Leaving the window pauses once, however it is left; only a window both focused and shown again resumes.
TEST_F(WindowPauseTest, TheGamePausesWhileTheWindowIsOutOfFocusOrMinimised) {
    PauseListener& listener = engine::createObject("listener").addComponent<PauseListener>();
    frontend::WindowPause pause;
    // Leaves an unsaved change behind, so that the check after the pause proves a save took place.
    engine::preferences().setInt("Point", 5);
    EXPECT_FALSE(pause.follow(windowEvent(SDL_WINDOWEVENT_MOVED)));

    EXPECT_TRUE(pause.follow(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(pause.paused());
    EXPECT_FALSE(engine::preferences().hasUnsavedChanges());  // flushed as the pause began
    EXPECT_FALSE(pause.follow(windowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_FALSE(pause.follow(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));  // still minimised
    EXPECT_TRUE(pause.paused());
    EXPECT_TRUE(pause.follow(windowEvent(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));
}
