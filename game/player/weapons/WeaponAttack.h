#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}

class AudioManager;
class Enemy;
class HitAudio;
class HPController;
class InputT2;
class Taster;
class Weapon;

// The attack core of one weapon model, on its "Muzzle" (the grenade's on its "Body"): the shot
// through the screen centre with its effects and damage, rockets, the taser and its conduction
// chain, the grenade's pull, throw and blast, and the reload from the reserve. The clip count is
// stored under the weapon object's name.
class WeaponAttack : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponAttack";
    static void describe(engine::ClassBuilder& b);

    enum class ammoState { Mure, Little, Zero };

    // The taser is discharging; set and cleared by the player controller's fire step.
    static inline engine::ClassStatic<bool> TaserisAtk{false};

    engine::Ref<AudioManager> audManager;
    engine::Ref<Weapon> weapon;
    std::vector<engine::Ref<engine::SceneObject>> vfx;      // impact effects, at least five
    std::vector<engine::Ref<engine::SceneObject>> enemies;  // blood effects, at least five
    float nextFire = 0.0f;
    int poolObj = 0;
    int damage = 0;
    float fireRate = 0.0f;
    float shotDistance = 300.0f;
    int maxAmmo = 0;
    int currentAmmo = 0;
    int currentClip = 0;
    engine::Ref<HPController> otherScript;
    float hitForce = 1.0f;
    engine::Ref<HitAudio> hitBodayAudio;
    engine::Ref<HitAudio> hitWallAudio;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> fleshParticle;
    engine::Ref<engine::SceneObject> rocketExplosion;
    engine::Ref<engine::SceneObject> rocketExplosion512;
    bool haveTAG = false;
    engine::Vec3 rocketPos;
    engine::Ref<InputT2> inputScript;
    std::vector<std::string> layer;  // the layers the shot ray can hit, by name
    bool isFire = false;             // ready: the clip is not negative and the interval has passed
    engine::Ref<engine::Transform> plasmaRifle;
    bool isRocked = false;
    engine::Ref<engine::Transform> taserTarget;
    engine::Ref<engine::SceneObject> taser;
    std::vector<engine::Ref<engine::SceneObject>> lightings;
    std::vector<engine::Ref<engine::SceneObject>> lightningVfx;
    float ammodown = 0.0f;
    std::vector<engine::Ref<engine::Transform>> conductionEnemyPoints;
    bool isThrowing = false;
    bool outTime = false;
    bool hasPulled = false;
    float explodeTime = 0.0f;
    engine::Ref<engine::Transform> orgParent;
    engine::Ref<engine::SceneObject> ring;
    engine::Ref<engine::Transform> grenade_Obj;
    engine::Ref<engine::Rigidbody> bodyRig;
    engine::Vec2 reLoadTime{-0.5f, 2.0f};
    bool isReloadIng = false;
    engine::Ref<engine::Transform> right_Controller;

    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onFrameStep() override;

    void Attack();
    void TaserAttack();
    void stopLightning();
    void grenadeAttack();
    void ThrowGrenade();
    void weaponReload();
    ammoState ammoIf(int maxAmmoValue, const std::string& setIntName, int setIntNum);
    bool isHaveAmmunition() const;

    engine::Routine Timeup(engine::Ref<engine::SceneObject> obj, float del);
    engine::Routine waitTime(float time);
    engine::Routine Grenade2(float waitSeconds);
    engine::Routine ReLoadAni();

private:
    void prepare();
    // The weapon object this core sits under.
    engine::SceneObject& weaponModel() const;
    bool castShot(engine::RayHit& hit) const;
    void fireRockets(const engine::RayHit& hit);
    void hitSurface(const engine::RayHit& hit);
    void hitFlesh(const engine::RayHit& hit);
    static void placeEffect(engine::SceneObject& effect, const engine::RayHit& hit);
    // The effect of that array at poolObj.
    engine::SceneObject& pooled(const std::vector<engine::Ref<engine::SceneObject>>& effects, const char* field) const;
    void storeClip() const;
    const std::string& weaponName() const;
    std::string ammoKey() const;
    void setDamageActive(const engine::Ref<engine::SceneObject>& blast, const char* field, bool active) const;
    engine::Routine blastPlays(engine::Ref<engine::SceneObject> blast, const char* field);
    const Taster& sensor() const;
    void harm(const engine::SceneObject& struck) const;
    void conduct(engine::Vec3 centre, int depth);
    // The bolt of that array at index; none beyond the array.
    engine::SceneObject* bolt(const std::vector<engine::Ref<engine::SceneObject>>& bolts, size_t index,
                              const char* field) const;
    void showBolt(size_t index, bool shown) const;
    void placeBoltEnd(size_t index, std::string_view end, engine::Vec3 at) const;
    // The surface lightning of that bolt runs over the enemy's body.
    void runOver(size_t index, const Enemy& enemy) const;
    engine::Rigidbody& ringBody() const;

    bool prepared_ = false;
};
