#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The locks of the lockable weapon objects, matched by name: an unlocked one can be grabbed (its
// collider on) and is painted white, a locked one red.
class WeaponLock : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponLock";
    static void describe(engine::ClassBuilder& b);

    std::vector<engine::Ref<engine::SceneObject>> weapons;

    void onFrameStep() override;

    void unlockWeapon(const std::string& weaponName);
    void lockWeapon(const std::string& weaponName);

private:
    void setLocked(const std::string& weaponName, bool locked);
};
