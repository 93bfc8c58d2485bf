#pragma once

namespace engine {

// Whether the game wants an aiming mark at the centre of the screen, where its shots go. The
// game sets it as the weapon in hand changes; a front end without a mark of its own draws it.
class Crosshair {
public:
    static bool wanted();
    static void setWanted(bool wanted);
};

}  // namespace engine
