#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// The game's own events in the run's trace (the engine traces scene loads, hub raises, saves and
// the time scale): one call where each happens.
class GameTrace {
public:
    static constexpr const char* kCredits = "credits";
    static constexpr const char* kDamageDealt = "damage-dealt";
    static constexpr const char* kDamageTaken = "damage-taken";
    static constexpr const char* kKill = "kill";
    static constexpr const char* kPlayerDeath = "player-death";
    static constexpr const char* kPlayerRevival = "player-revival";
    static constexpr const char* kJump = "jump";
    static constexpr const char* kPurchase = "purchase";
    static const std::vector<std::string>& events();

    static void creditsChanged(int change, int credits);
    // Health is what is left after the damage.
    static void damageDealt(const engine::SceneObject& target, float amount, float health);
    static void damageTaken(float amount, float health);
    // The blow that brought a creature's health to 0.
    static void kill(const engine::SceneObject& target, int reward);
    static void playerDeath();
    static void playerRevival();
    // The player left the ground in a jump.
    static void jump();
    // An item bought in the shop for its price, leaving the player these credits.
    static void purchase(const std::string& item, int price, int credits);
};
