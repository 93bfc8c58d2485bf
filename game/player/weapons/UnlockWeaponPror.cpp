/*
 * Picks one weapon template when the pedestal starts, shows a scaled copy of it, and passes that
 * template's name to the lock when a hand enters the trigger. The drawn index ties the two steps
 * together: onStarted stores it and onTriggerEnter reads it back. onStarted has to run first,
 * since it also finds the lock that the touch needs.
 */
#include "game/player/weapons/UnlockWeaponPror.h"

#include <bit>
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/weapons/WeaponLock.h"

void UnlockWeaponPror::describe(engine::ClassBuilder& b) {
    b.field("weaponPrefab", &UnlockWeaponPror::weaponPrefab);
    b.field("num", &UnlockWeaponPror::num);
    b.field("weaponInside", &UnlockWeaponPror::weaponInside);
    b.field("muzzle", &UnlockWeaponPror::muzzle);
    b.field("controller", &UnlockWeaponPror::controller);
}

void UnlockWeaponPror::onStarted() {
    if (weaponPrefab.empty()) throw engine::MissingLink(*this, "weaponPrefab (empty)");
    // Drawn from a source of the pedestal's own (salted with where it stands), so pedestals leave
    // the numbers the rest of the game draws as they were.
    const engine::Vec3 at = transform().position();
    // The bits of x fill the upper 32 bits and those of z the lower, so pedestals that differ in
    // either get different salts. Height plays no part.
    const uint64_t salt = (static_cast<uint64_t>(std::bit_cast<uint32_t>(at.x)) << 32) ^ std::bit_cast<uint32_t>(at.z);
    num = engine::randomSource().fork(salt).range(0, static_cast<int>(weaponPrefab.size()));
    const engine::SceneObject& chosen = engine::need(*this, weaponPrefab[num], "weaponPrefab");
    engine::SceneObject& copy = engine::instantiate(chosen, &transform());
    weaponInside = &copy;
    if (!copy.hasTag("Melee")) {
        // The display copy keeps no attack core running.
        engine::Transform& muzzleOfCopy = engine::need(*this, copy.transform().findChild("Muzzle"), "copy's Muzzle");
        muzzle = &muzzleOfCopy.object();
        muzzleOfCopy.object().setActive(false);
    }
    copy.transform().setLocalScale({kShownScale, kShownScale, kShownScale});
    engine::SceneObject& manager = engine::need(*this, engine::findObject("WeaponLockManager"), "WeaponLockManager");
    controller = engine::need(*this, manager.getComponent<WeaponLock>(), "WeaponLockManager's WeaponLock");
}

void UnlockWeaponPror::onTriggerEnter(engine::Collider& other) {
    const std::string& hand = other.object().name();
    if (hand != "IK_Rhand" && hand != "IK_Lhand") return;
    // A pedestal already due to be destroyed ignores further touches, so a second hand arriving in
    // that time does not unlock again.
    if (object().destroyPending()) return;
    const engine::SceneObject& chosen = engine::need(*this, weaponPrefab.at(num), "weaponPrefab");
    engine::need(*this, controller, "controller").unlockWeapon(chosen.name());
    engine::destroy(object());
}
