#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
struct Vec3;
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
    static constexpr const char* kLiftArrived = "lift-arrived";
    static constexpr const char* kPositionSaved = "position-saved";
    static constexpr const char* kSoundOn = "sound-on";
    static constexpr const char* kSpawn = "spawn";
    static constexpr const char* kActiveEnemies = "active-enemies";
    static constexpr const char* kDocRoomPlaced = "doctor-room-placed";
    static constexpr const char* kDoorOpened = "door-opened";
    static constexpr const char* kWon = "won";
    static constexpr const char* kTeleport = "teleport";
    static constexpr const char* kTankReleased = "tank-released";
    static constexpr const char* kBossKilled = "boss-killed";
    static constexpr const char* kEndButtons = "end-buttons";
    static constexpr const char* kPickup = "pickup";
    static const std::vector<std::string>& events();

    static void creditsChanged(int change, int credits);
    // A spawner's creature came into the level at the point, so far from the player and so many
    // degrees off his facing; a boss comes outside the budget.
    static void spawned(const engine::SceneObject& creature, const engine::Vec3& point, float distance, float degrees,
                        bool boss);
    // The living creatures the budget has admitted, when their number changes.
    static void activeEnemies(int living);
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
    // The lift is down and play begins; the player's place is the rig's local position.
    static void liftArrived(bool returningRun, const engine::Vec3& playerPlace);
    // The player's place was stored, "every 30 s" or "on quit".
    static void positionSaved(const engine::Vec3& playerPlace, const char* when);
    // The sound gate let the sound in for good.
    static void soundOn();
    // The doctor's room was revealed at this wall slot (traced with its world place).
    static void docRoomPlaced(const engine::SceneObject& slot);
    // The doctor's-room door took the code typed on its keypad.
    static void doorOpened();
    // The player entered the doctor's room.
    static void won();
    // A specimen tank was opened, to let this creature out.
    static void tankReleased(const engine::SceneObject& creature);
    // A boss died and paid its reward (the doctor's room counts these).
    static void bossKilled(const engine::SceneObject& boss);
    // The end sequence showed its two buttons.
    static void endButtonsShown();
    // A scripted run moved the player's rig to this world place.
    static void teleported(const engine::Vec3& place);
    // The player took an item: a pickup by its name, medicine by its kind, or a clip ("ClipSupply").
    static void pickup(const std::string& item);
};
