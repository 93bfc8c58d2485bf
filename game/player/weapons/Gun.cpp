/*
 * Unlocks a rack weapon by name when the left hand enters the trigger. The touch looks for this
 * object's name in the item manager's list, clears the lock flag on a match and enables the box
 * collider of the rack model with that name. Both links are copied from GameManager at start, so
 * they must be set there by then.
 */
#include "game/player/weapons/Gun.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemManager.h"
#include "game/player/InputT2.h"

void Gun::describe(engine::ClassBuilder& b) {
    WeaponProperty::describe(b);
    b.field("inputT2", &Gun::inputT2);
    b.field("itemManager", &Gun::itemManager);
    b.method("GetWeapon", &Gun::GetWeapon);
    b.method("UnLockGun", &Gun::UnLockGun);
    b.method("SaveGunInfo", &Gun::SaveGunInfo);
}

void Gun::onStarted() {
    const GameManager& data = engine::need(*this, GameManager::Instance, "GameManager::Instance");
    inputT2 = data.inputT2;
    itemManager = data.itemManager;
}

void Gun::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() == "IK_Lhand") GetWeapon();
}

// The scene object, the list entry and the rack model must share one exact name; a name missing
// from the list changes nothing.
void Gun::GetWeapon() {
    for (const std::string& name : engine::need(*this, itemManager, "itemManager").itemName) {
        if (name != object().name()) continue;
        isLocked = false;
        UnLockGun();
    }
}

void Gun::UnLockGun() {
    const engine::Transform& rack = engine::need(*this, engine::need(*this, inputT2, "inputT2").weapon, "inputT2.weapon");
    for (engine::Transform* model : rack.children()) {
        if (model->object().name() != object().name()) continue;
        engine::need(*this, model->object().getComponent<engine::BoxCollider>(), "rack model's BoxCollider").setEnabled(true);
    }
}

// Overwrites with 1 instead of adding, so repeated calls for one name leave the same value.
void Gun::SaveGunInfo(const std::string& gunName) { engine::preferences().setInt(gunName, 1); }
