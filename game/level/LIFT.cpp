/*
 * Brings the lift to the bottom and from then on keeps saving the player's place. Start-up either
 * starts the ride as a routine or sets everything to its arrived state at once; both ways set
 * isDown, show the two panels and schedule the first Timer call. The returning start also mutes
 * the sound through two flags that OpenAudio switches and the frame step acts on. A saved place is
 * checked before the player is moved to it.
 */
#include "game/level/LIFT.h"

#include <cmath>

#include "engine/animation/AnimationCurveCodec.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameTrace.h"
#include "game/framework/ItemData.h"
#include "game/level/DoorContro.h"

namespace {

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The box around every collider of the level, or nothing when it has none.
std::optional<engine::Bounds> levelBounds(const engine::SceneObject& level) {
    // Empty until the first collider, so that only the colliders' own boxes shape the result.
    std::optional<engine::Bounds> box;
    for (const engine::Collider* collider : level.getComponentsInChildren<engine::Collider>(true)) {
        if (box) {
            box->encapsulate(collider->bounds());
        } else {
            box = collider->bounds();
        }
    }
    return box;
}

}  // namespace

void LIFT::describe(engine::ClassBuilder& b) {
    b.field("player", &LIFT::player);
    b.field("door", &LIFT::door);
    b.field("curve", &LIFT::curve);
    b.field("last", &LIFT::last);
    b.field("next", &LIFT::next);
    b.field("levelObj", &LIFT::levelObj);
    b.field("PlayerControlPanel", &LIFT::PlayerControlPanel);
    b.field("firePointPnael", &LIFT::firePointPnael);
    b.field("isCloseAudio", &LIFT::isCloseAudio);
    b.field("isOpenAduio", &LIFT::isOpenAduio);
    b.method("OpenAudio", &LIFT::OpenAudio);
    b.method("Timer", &LIFT::Timer);
    b.routine("Descend", &LIFT::Descend);
}

// Enabled for the first time by the opening: the lift begins.
void LIFT::onStarted() {
    engine::need(*this, levelObj, "levelObj").setActive(true);
    player = engine::need(*this, engine::findObjectWithTag("Player"), "the object tagged Player").transform();
    // A value other than 0 means a returning run here, and a missing or zero one leads to the
    // ride.
    if (engine::preferences().getInt("IsFirstPlay") != 0) {
        startAtTheBottom();
        return;
    }
    last = transform().position();
    // Only the height differs, so the ride is vertical: from (4, 20, 7) it goes to (4, 8, 7).
    next = {last.x, kBottomHeight, last.z};
    startRoutine(Descend());
    engine::need(*this, object().getComponent<engine::AudioSource>(), "the lift's audio source").play();
}

void LIFT::startAtTheBottom() {
    callLater("Timer", kSaveInterval);
    isCloseAudio = true;
    const engine::Vec3 at = transform().position();
    transform().setPosition({at.x, kBottomHeight, at.z});
    engine::need(*this, door, "door").setEnabled(true);
    restorePlayer();
    isDown = true;
    // Until this call the frame step holds the volume at 0.
    callLater("OpenAudio", kSoundHold);
    engine::need(*this, PlayerControlPanel, "PlayerControlPanel").setActive(true);
    engine::need(*this, firePointPnael, "firePointPnael").setActive(true);
    GameTrace::liftArrived(true, engine::need(*this, player, "player").localPosition());
}

// A place of (0, 0, 0) is no saved place; one where the player could not be stands refused, and the
// player stays where start-up put them.
void LIFT::restorePlayer() {
    const engine::Vec3 saved = ItemData::LoadPLayerPoint();
    if (saved == engine::Vec3{}) return;
    if (const std::optional<std::string> why = RefusedPlace(saved)) {
        engine::log().warning("the saved place " + engine::vectorText(saved) + " is not restored: " + *why);
        return;
    }
    engine::need(*this, player, "player").setLocalPosition(saved);
}

std::optional<std::string> LIFT::RefusedPlace(engine::Vec3 saved) const {
    // Must come before the height test: comparisons with NaN are false, so a NaN height would pass
    // it.
    if (!finite(saved)) return "it is not a finite position";
    if (saved.y < kLowestHeight || saved.y > kHighestHeight) return "its height is outside -21 to -8.5";
    const engine::Transform& rig = engine::need(*this, player, "player");
    // The saved place is in the parent's space while the level's box is in world space; without a
    // parent the two are the same.
    const engine::Vec3 world = rig.parent() ? rig.parent()->transformPoint(saved) : saved;
    const std::optional<engine::Bounds> level = levelBounds(engine::need(*this, levelObj, "levelObj"));
    // A level without colliders has no box, so every saved place is refused.
    if (!level || !level->contains(world)) return "it lies outside the level";
    return std::nullopt;
}

engine::Routine LIFT::Descend() {
    float t = 0.0f;
    while (t <= 1.0f) {
        // A frame of 0.03 s adds 0.002, so the ride takes about 500 such frames. The last pass
        // evaluates the curve slightly past 1.
        t += engine::time().frameTime() / kRideSeconds;
        const float progress = engine::mathf::clamp01(curve.evaluate(t));
        // Worked out from the fixed ends each time, so no rounding error builds up over the ride.
        transform().setPosition(last + (next - last) * progress);
        engine::Wait frame = engine::waitFrame();
        co_await frame;
    }
    arrive();
}

void LIFT::arrive() {
    callLater("Timer", kSaveInterval);
    isDown = true;
    engine::need(*this, PlayerControlPanel, "PlayerControlPanel").setActive(true);
    engine::need(*this, firePointPnael, "firePointPnael").setActive(true);
    GameTrace::liftArrived(false, engine::need(*this, player, "player").localPosition());
}

void LIFT::onFrameStep() {
    if (isCloseAudio) {
        // Written each frame while the flag is set, so a volume set elsewhere does not last. The
        // restoring branch runs once and then leaves the volume alone.
        engine::audio().setMasterVolume(0.0f);
    } else if (isOpenAduio) {
        isOpenAduio = false;
        engine::audio().setMasterVolume(1.0f);
    }
}

void LIFT::OpenAudio() {
    isCloseAudio = false;
    isOpenAduio = true;
}

void LIFT::Timer() {
    savePlayer("every 30 s");
    engine::log().info("信息记录完毕");
    // Each call schedules the next. Only one of the two arrivals starts the chain, so the saves do
    // not double up.
    callLater("Timer", kSaveInterval);
}

void LIFT::onQuit() {
    // Quitting can come before onStarted has found the player; then there is no place to save.
    if (player) savePlayer("on quit");
}

void LIFT::savePlayer(const char* when) {
    const engine::Transform& rig = engine::need(*this, player, "player");
    ItemData::SetPlayerPoint(rig);
    GameTrace::positionSaved(rig.localPosition(), when);
}
