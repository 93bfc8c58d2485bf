#pragma once

namespace frontend {

// Whether the desktop mouse is captured in the window, turning the view, or free as a pointer.
// It is free while a menu or panel holds the world still (the game holds its time scale below
// 0.1 for each of them) and once the player lets it go with Esc; a left click in the window
// then takes it back, and that click goes no further.
class PointerCapture {
public:
    static constexpr float kHeldWorldTimeScale = 0.1f;

    static bool menuHoldsTheWorld();

    void letGo() { letGo_ = true; }
    // A left click in the window: true when it took the pointer back and is not for the game.
    bool takeBack();
    bool captured() const { return !letGo_ && !menuHoldsTheWorld(); }

private:
    bool letGo_ = false;
};

}  // namespace frontend
