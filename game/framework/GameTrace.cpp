/*
 * Turns moments of the game into records of the engine's run trace. Each reporting method pairs
 * one event name from the header with the values a reader of the trace needs, and hands both to
 * the engine's recorder; nothing is kept here between calls. Objects are recorded by the name they
 * bear at the moment of the call, positions as lists of three numbers. The list of event names
 * stands apart from the methods and has to be kept in step with them by hand.
 */
#include "game/framework/GameTrace.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/math/Vec3.h"

namespace {

// A position becomes the list x, y, z in that order, so each place in the trace has the same
// shape.
engine::TraceValue place(const engine::Vec3& v) { return engine::TraceValue::list({v.x, v.y, v.z}); }

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may hold the
// reference. A new event constant has to be entered here too, as the compiler does not link the
// two.
const std::vector<std::string>& GameTrace::events() {
    static const std::vector<std::string> kinds = {kCredits,     kDamageDealt,   kDamageTaken, kKill,
                                                   kPlayerDeath, kPlayerRevival, kJump,        kLiftArrived,
                                                   kPositionSaved, kSoundOn,     kPurchase,    kSpawn,
                                                   kActiveEnemies, kDocRoomPlaced, kDoorOpened, kWon,
                                                   kTankReleased, kBossKilled, kEndButtons,
                                                   kTeleport,      kPickup};
    return kinds;
}

// The change is the amount asked for and the credits are the balance after it. At the limits of
// int the two can differ from a plain sum, because ItemManager::AddPoint clamps the balance but
// passes the amount unchanged.
void GameTrace::creditsChanged(int change, int credits) {
    engine::trace().record(kCredits, {{"change", change}, {"credits", credits}});
}

void GameTrace::damageDealt(const engine::SceneObject& target, float amount, float health) {
    engine::trace().record(kDamageDealt, {{"target", target.name()}, {"amount", amount}, {"health", health}});
}

void GameTrace::damageTaken(float amount, float health) {
    engine::trace().record(kDamageTaken, {{"amount", amount}, {"health", health}});
}

void GameTrace::spawned(const engine::SceneObject& creature, const engine::Vec3& point, float distance,
                        float degrees, bool boss) {
    engine::trace().record(kSpawn, {{"creature", creature.name()},
                                    {"point", place(point)},
                                    {"distance", distance},
                                    {"degrees", degrees},
                                    {"boss", boss}});
}

void GameTrace::activeEnemies(int living) { engine::trace().record(kActiveEnemies, {{"living", living}}); }

void GameTrace::kill(const engine::SceneObject& target, int reward) {
    engine::trace().record(kKill, {{"target", target.name()}, {"reward", reward}});
}

void GameTrace::playerDeath() { engine::trace().record(kPlayerDeath); }

void GameTrace::playerRevival() { engine::trace().record(kPlayerRevival); }

void GameTrace::jump() { engine::trace().record(kJump); }

void GameTrace::purchase(const std::string& item, int price, int credits) {
    engine::trace().record(kPurchase, {{"item", item}, {"price", price}, {"credits", credits}});
}

void GameTrace::liftArrived(bool returningRun, const engine::Vec3& playerPlace) {
    engine::trace().record(kLiftArrived, {{"returning", returningRun}, {"player", place(playerPlace)}});
}

// The text in when goes into the trace as given, without a check against the two wordings the
// header names.
void GameTrace::positionSaved(const engine::Vec3& playerPlace, const char* when) {
    engine::trace().record(kPositionSaved, {{"player", place(playerPlace)}, {"when", when}});
}

void GameTrace::teleported(const engine::Vec3& where) { engine::trace().record(kTeleport, {{"player", place(where)}}); }

void GameTrace::soundOn() { engine::trace().record(kSoundOn); }

void GameTrace::docRoomPlaced(const engine::SceneObject& slot) {
    engine::trace().record(kDocRoomPlaced, {{"slot", slot.name()}, {"place", place(slot.transform().position())}});
}

void GameTrace::doorOpened() { engine::trace().record(kDoorOpened); }

void GameTrace::won() { engine::trace().record(kWon); }

void GameTrace::tankReleased(const engine::SceneObject& creature) {
    engine::trace().record(kTankReleased, {{"creature", creature.name()}});
}

// The boss is recorded under "target", the key that kill also uses, whereas spawned and
// tankReleased use "creature".
void GameTrace::bossKilled(const engine::SceneObject& boss) {
    engine::trace().record(kBossKilled, {{"target", boss.name()}});
}

void GameTrace::endButtonsShown() { engine::trace().record(kEndButtons); }

void GameTrace::pickup(const std::string& item) { engine::trace().record(kPickup, {{"item", item}}); }
