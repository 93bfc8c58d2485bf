/*
 * Opens a locker once and lets its loot appear. A hand touching it and a pick sent through
 * MSGManager reach the same open(), each with its own turn, shift and choice of sound. open()
 * stores both end poses, announces the sound and starts the movement as a routine; then it either
 * drops the loot at once or, with Docdoor set, raises the console message after a delay.
 * firstTrigger is shared by both ways in and is cleared by the first opening. LockerLoot decides
 * what drops, and place() creates it.
 */
#include "game/level/Locker.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/Collider.h"
#include "game/framework/MSGManager.h"

namespace {

constexpr int kHandTurnMin = 90;
constexpr int kHandTurnMax = 129;
constexpr float kHandMoveX = -1.0f;
constexpr float kRayTurn = 100.0f;
constexpr float kRayMoveX = -0.5f;
constexpr int kDoorSound = 1;
constexpr int kDrawerSound = 2;

}  // namespace

// `c` is no scene value: the locker takes its own collider when it starts.
void Locker::describe(engine::ClassBuilder& b) {
    b.field("isRotateDoor", &Locker::isRotateDoor);
    b.field("isSecurityRoom", &Locker::isSecurityRoom);
    b.field("isMedicineRoom", &Locker::isMedicineRoom);
    b.field("isFitnessRoom", &Locker::isFitnessRoom);
    b.field("isCommonRoom", &Locker::isCommonRoom);
    b.field("isSmallBox", &Locker::isSmallBox);
    b.field("openDuration", &Locker::openDuration);
    b.field("testProbability", &Locker::testProbability);
    b.field("itemInterval", &Locker::itemInterval);
    b.field("initialRotation", &Locker::initialRotation);
    b.field("targetRotation", &Locker::targetRotation);
    b.field("initialPosition", &Locker::initialPosition);
    b.field("targetPosition", &Locker::targetPosition);
    b.field("weaponGOArray", &Locker::weaponGOArray);
    b.field("medicineGOArray", &Locker::medicineGOArray);
    b.field("ammoGOArray", &Locker::ammoGOArray);
    b.field("instantiateTransform", &Locker::instantiateTransform);
    b.field("Docdoor", &Locker::Docdoor);
    b.field("weaponGOArrayIndex", &Locker::weaponGOArrayIndex);
    b.field("medicineGOArrayIndex", &Locker::medicineGOArrayIndex);
    b.field("ammoGOArrayIndex", &Locker::ammoGOArrayIndex);
    b.field("upOffset", &Locker::upOffset);
    b.field("meleeUpOffset", &Locker::meleeUpOffset);
    b.field("firstTrigger", &Locker::firstTrigger);
    b.routine("opening", &Locker::opening);
    b.routine("console", &Locker::console);
}

void Locker::onCreated() {
    // Both ends can be drawn: range() is given max + 1 as its excluded end, so draw(90, 129) can
    // return 129. The hand's door angle and the loot share this one source.
    draw = [](int min, int max) { return engine::randomSource().range(min, max + 1); };
}

void Locker::onStarted() {
    c = object().getComponent<engine::Collider>();
    // The locker overload is chosen by the type the manager's signal expects. c is set first
    // because the overload taking a collider compares against it.
    MSGManager::Instance().Locker.add(*this, &Locker::locker);
}

// Mirrors the add in onStarted, so the manager does not go on calling a destroyed locker.
void Locker::onDestroyed() { MSGManager::Instance().Locker.remove(*this, &Locker::locker); }

void Locker::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.object().name();
    if (name == "IK_Rhand" || name == "IK_Lhand") locker();
}

void Locker::locker() {
    // A hand can enter more than once; without this test a second entry would move the door on
    // from its opened pose and drop loot again.
    if (!firstTrigger) return;
    open(static_cast<float>(draw(kHandTurnMin, kHandTurnMax)), kHandMoveX, isSmallBox ? kDrawerSound : kDoorSound);
}

void Locker::locker(engine::Collider* chosen) {
    // The null test is needed by itself: a null pick would equal a c that is not set.
    if (!chosen || chosen != c.get() || !firstTrigger) return;
    open(kRayTurn, kRayMoveX, isRotateDoor ? kDoorSound : kDrawerSound);
}

void Locker::open(float turnDegrees, float moveX, int sound) {
    // Cleared before the message is raised, so a handler that leads back here finds the locker
    // already used.
    firstTrigger = false;
    initialRotation = transform().rotation();
    initialPosition = transform().position();
    // Multiplying from the left turns the door about the world's up axis, whatever its own tilt.
    // Both targets are stored although the movement uses only one of them.
    targetRotation = engine::Quat::fromAxisAngle(engine::Vec3::up(), turnDegrees) * initialRotation;
    targetPosition = initialPosition + engine::Vec3{moveX, 0, 0};
    MSGManager::Instance().open.raise(sound);
    startRoutine(opening());
    if (Docdoor) {
        startRoutine(console());
        // Such a locker drops no loot and keeps its collider enabled; only firstTrigger stops it
        // from opening again.
        return;
    }
    dropLoot();
    engine::need(*this, c, "c").setEnabled(false);
}

// Not a routine itself: it hands back the one that fits, so isRotateDoor is read once, when the
// movement starts.
engine::Routine Locker::opening() { return isRotateDoor ? swing() : slide(); }

// A zero duration swings at once.
engine::Routine Locker::swing() {
    float timer = 0.0f;
    while (timer < openDuration) {
        timer += engine::time().frameTime();
        // With an openDuration of 0.5, a timer of 0.25 gives the half-way rotation. The cap at 1
        // covers a last frame that runs past the end.
        transform().setRotation(engine::slerp(initialRotation, targetRotation, std::min(timer / openDuration, 1.0f)));
        co_await engine::waitFrame();
    }
    // Also does the whole swing when the duration is zero, as the loop is then skipped and nothing
    // is divided by it.
    transform().setRotation(targetRotation);
}

// The drawer slides for a second whatever its duration: a longer one stops part way.
engine::Routine Locker::slide() {
    float timer = 0.0f;
    while (true) {
        // A zero duration counts as finished, which avoids dividing by it. With a duration of 2
        // the share is about 0.5 when the second is up, so the drawer rests half way.
        const float t = openDuration > 0.0f ? std::clamp(timer / openDuration, 0.0f, 1.0f) : 1.0f;
        transform().setPosition(initialPosition + (targetPosition - initialPosition) * t);
        timer += engine::time().frameTime();
        // Tested after the move, so even the last pass places the drawer.
        if (timer > kDrawerSeconds) co_return;
        co_await engine::waitFrame();
    }
}

engine::Routine Locker::console() {
    co_await engine::waitSeconds(kConsoleDelaySeconds);
    MSGManager::Instance().console.raise(true);
}

void Locker::dropLoot() {
    // LockerLoot gets only flags and list sizes, so it answers with indices and never handles the
    // templates; whether a weapon is melee it asks through the callback.
    LockerLoot::Box box;
    box.smallBox = isSmallBox;
    box.security = isSecurityRoom;
    box.medicine = isMedicineRoom;
    box.fitness = isFitnessRoom;
    box.common = isCommonRoom;
    box.testProbability = testProbability;
    box.difficulty = engine::preferences().getFloat("Difficulty");
    box.weapons = static_cast<int>(weaponGOArray.size());
    box.medicines = static_cast<int>(medicineGOArray.size());
    box.ammunition = static_cast<int>(ammoGOArray.size());
    LockerLoot loot(box, draw, [this](int index) { return isMelee(index); });
    for (const LockerLoot::Drop& drop : loot.roll()) place(drop);
}

bool Locker::isMelee(int weaponIndex) const {
    return engine::need(*this, weaponGOArray.at(weaponIndex), "weaponGOArray").hasTag("Melee");
}

// Returns a reference to the member itself, with ammunition as the result after the switch so that
// every path returns. indexField() follows the same pattern, and there place() writes through the
// reference.
std::vector<engine::Ref<engine::SceneObject>>& Locker::list(LockerLoot::List which) {
    switch (which) {
        case LockerLoot::List::Weapon:
            return weaponGOArray;
        case LockerLoot::List::Medicine:
            return medicineGOArray;
        case LockerLoot::List::Ammo:
            break;
    }
    return ammoGOArray;
}

int& Locker::indexField(LockerLoot::List which) {
    switch (which) {
        case LockerLoot::List::Weapon:
            return weaponGOArrayIndex;
        case LockerLoot::List::Medicine:
            return medicineGOArrayIndex;
        case LockerLoot::List::Ammo:
            break;
    }
    return ammoGOArrayIndex;
}

// Small boxes keep the template's rotation, large ones stand the item upright (a firearm from a
// common room's large box excepted); some drops are parented to the drop point.
void Locker::place(const LockerLoot::Drop& drop) {
    using Flag = LockerLoot::Flag;
    using List = LockerLoot::List;
    // Several drops from one list overwrite each other here, so the field ends up with the last
    // index.
    indexField(drop.list) = drop.index;
    const engine::SceneObject& item = engine::need(*this, list(drop.list).at(drop.index), "loot template");
    engine::Transform& at = engine::need(*this, instantiateTransform, "instantiateTransform");
    const bool weapon = drop.list == List::Weapon;
    const bool melee = weapon && item.hasTag("Melee");
    engine::Vec3 position = at.position();
    // Only weapons are raised above the drop point, by an amount that depends on the template's
    // "Melee" tag.
    if (weapon) position.y += melee ? meleeUpOffset : upOffset;

    bool ownRotation = isSmallBox;
    bool parented = false;
    if (isSmallBox) {
        // Under the Medicine flag only an item from the medicine list is parented, so ammunition
        // dropped with that flag is not; under the Common flag every item is.
        parented = (drop.flag == Flag::Medicine && drop.list == List::Medicine) || drop.flag == Flag::Common;
    } else {
        parented = drop.flag == Flag::Security;
        ownRotation = drop.flag == Flag::Common && weapon && !melee;
    }
    const engine::Quat rotation = ownRotation ? item.transform().rotation() : engine::Quat::identity();
    // Templates may wait hidden in the level; a copy shows where it drops.
    engine::instantiate(item, position, rotation, parented ? &at : nullptr).setActive(true);
}
