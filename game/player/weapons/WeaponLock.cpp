/*
 * Locking and unlocking share one walk over the linked weapon objects, which sets collider and
 * material colour together so that the two stay in step. Callers address a weapon by its object
 * name.
 */
#include "game/player/weapons/WeaponLock.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/DevelopmentKeys.h"

void WeaponLock::describe(engine::ClassBuilder& b) {
    b.field("weapons", &WeaponLock::weapons);
    b.method("unlockWeapon", &WeaponLock::unlockWeapon);
    b.method("lockWeapon", &WeaponLock::lockWeapon);
}

void WeaponLock::onFrameStep() {
    if (DevelopmentKeys::keyDown(engine::Key::L)) unlockWeapon("TaserKing");
}

void WeaponLock::unlockWeapon(const std::string& weaponName) { setLocked(weaponName, false); }

void WeaponLock::lockWeapon(const std::string& weaponName) { setLocked(weaponName, true); }

void WeaponLock::setLocked(const std::string& weaponName, bool locked) {
    for (const engine::Ref<engine::SceneObject>& entry : weapons) {
        engine::SceneObject& weapon = engine::need(*this, entry, "weapons");
        // There is no early exit after a match, so every entry with that name changes, and an
        // unknown name changes nothing.
        if (weapon.name() != weaponName) continue;
        engine::need(*this, weapon.getComponent<engine::Collider>(), "weapon's Collider").setEnabled(!locked);
        engine::need(*this, weapon.getComponent<engine::MeshRenderer>(), "weapon's MeshRenderer").material().color =
            locked ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    }
}
