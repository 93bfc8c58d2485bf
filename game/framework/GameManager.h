#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Image.h"

class HPController;
class InputT2;
class ItemManager;

// The data singleton of the game scene: the shop's prices and amounts, the older weapon tables,
// the bosses' lore and pictures, curves read by field name, and links to the player's components.
class GameManager : public engine::Component {
public:
    static constexpr const char* kClassName = "GameManager";
    static void describe(engine::ClassBuilder& b);

    // Indexes of the older weapon tables.
    enum class WeaponName {
        LightMachineGun, Silencer, Rifle, Shotgun, Pistol, TaserKing, MachineGun, RocketLuncher, SniperRifle,
        TracticalAXE, RTAK2, JungleKing, KUKRI, Grenade, MultipleMachineGun
    };
    enum class WeaponDamage {
        LightMachineGunDamage, SilencerDamage, RifleDamage, ShotgunDamage, PistolDamage, TaserKingDamage,
        MachineGunDamage, RocketLuncherDamage, SniperRifleDamage, TracticalAXEDamage, RTAK2Damage,
        JungleKingDamage, KUKRIDamage, GranadeDamage, MultipleMachineGunDamage
    };
    enum class AttackRate {
        LightMachineGunAttack, SilencerAttack, RifleAttack, ShotgunAttack, PistolAttack, TaserKingAttack,
        MachineGunAttack, RocketLuncherAttack, SniperRifleAttack, TracticalAXEAttack, RTAK2Attack,
        JungleKingAttack, KUKRIAttack, GranadeAttack, MultipleMachineGunAttack
    };
    enum class WeaponHitForce {
        LightMachineGunHitForce, SilencerHitForce, RifleHitForce, ShotgunHitForce, PistolHitForce,
        TaserKingHitForce, MachineGunHitForce, RocketLuncherHitForce, SniperRifleHitForce, TracticalAXEHitForce,
        RTAK2HitForce, JungleKingHitForce, KUKRIHitForce, GranadeHitForce, MultipleMachineGunHitForce
    };
    enum class BulletAmount {
        LightMachineGunAmount, SilencerAmount, RifleAmount, ShotgunAmount, PistolAmount, TaserKingAmount,
        MachineGunAmount, RocketLuncherAmount, SniperRifleAmount, TracticalAXEAmount, RTAK2Amount,
        JungleKingAmount, KUKRIAmount, GranadeAmount, MultipleMachineGunAmount
    };
    enum class Player { PlayerHp, PlayerSpeed };

    static inline engine::Ref<GameManager> Instance;

    std::vector<engine::Ref<engine::Image>> BossTexture2;
    std::map<std::string, engine::Ref<engine::Image>> BossT2;
    engine::AnimationCurve AniCBIT;
    engine::AnimationCurve AniCBREATH;
    engine::AnimationCurve AniCROARING;
    engine::AnimationCurve AniHellCBREATH;
    engine::AnimationCurve AniGhostCROARING;
    engine::AnimationCurve DocTalk;
    engine::Ref<InputT2> inputT2;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<HPController> hpController;

    void onCreated() override;
    void onStarted() override;

    void Bossset();
    // The curve field of that name; nullptr for any other name.
    const engine::AnimationCurve* curveByName(std::string_view fieldName);

    // Shop price and units per purchase by exact item name; 0 for a name not in the table.
    static int GetWeaponPoint(std::string_view name);
    static int GetWeaponAmount(std::string_view name);
    static int GetWeaponDis(std::string_view name);

    // The older tables as text; the empty text outside 0 to 14.
    static std::string GetWeaponName(WeaponName weapon);
    static std::string GetWeaponDamage(WeaponDamage weapon);
    static std::string GetAttackRate(AttackRate weapon);
    static std::string GetWeaponHitForce(WeaponHitForce weapon);
    static std::string GetBulletAmount(BulletAmount weapon);
    static std::string GetPlayer(Player value);

    // The boss's lore in the current language; the empty text for any other name.
    static std::string GetEnemyhint(std::string_view objectName);
    // The boss's name in a creature's object name: its last path segment, so a copy the pool names
    // after its resource path ("Prefabs/Monster/Zombie/SuperCowboy Variant(Clone)") matches too.
    static std::string_view bossName(std::string_view objectName);

    // The stored difficulty: 1 easy, 2 normal, 3 hard. A value that is not a finite number
    // from 1 to 3 reads as 1.
    static float GetDifficulty();
    // Writes the default difficulty when none is stored (after every erase of the store, too).
    static void WriteDifficultyDefault();
};
