/*
 * Fires, reloads and throws weapons through WeaponAttack and checks the ammunition, the stored
 * counts, the harm done and the effects shown. Each test gets its weapon from equip, with a name,
 * a kind and the rounds in the clip, then lets time pass and calls the attack methods directly. A
 * clip count lives in two places, currentAmmo and the preference under the weapon's name, and the
 * tests check that both move together. Time passes only through frames, 64 to the second, so
 * intervals, fuses and flight times are counted in frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text3D.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/MissileMove.h"
#include "game/player/weapons/SurfaceLightning.h"
#include "game/player/weapons/Taster.h"
#include "tests/game/player/weapons/WeaponRig.h"

namespace {

class WeaponAttackTest : public testsupport::WeaponRigTest {
protected:
    // A creature standing between the camera and the wall: a body with its AI, enemy component
    // and label, and a part of this name.
    HPController& creature(const char* partName, float health = 1000.0f, const char* tag = "Enemy") {
        engine::SceneObject& root = engine::createObject("Creature");
        root.setTag(tag);
        root.transform().setPosition({0, 0, 3});
        root.addComponent<VigilAI>();
        root.addComponent<Enemy>();
        HPController& hp = root.addComponent<HPController>();
        // The health is set before the component has had a frame. The tests read currentHp only
        // after settling, and compare it with a value taken then.
        hp.bassHp = health;
        hp.hpText = &engine::createObject("HpText").addComponent<engine::Text3D>();
        // The shot meets this part, while the health sits on the root above it. The part's name is
        // what tells a head hit from a body hit.
        engine::SceneObject& part = addBox(partName, tag, {0, 1.6f, 3}, {0.5f, 0.5f, 0.5f});
        part.setLayer(10);
        part.transform().setParent(&root.transform(), true);
        return hp;
    }
    // 256 frames make four seconds, enough for the new components to start before the first shot.
    static void settle() { frames(256); }
};

}  // namespace

TEST_F(WeaponAttackTest, AShotTakesOneRoundStoresTheClipCountsTheShotAndWaitsItsInterval) {
    WeaponAttack& core = equip("Pistol", "SingleShotGun", 1);
    settle();
    const int before = InputT2::fireNumber;
    core.Attack();
    EXPECT_EQ(core.currentAmmo, 0);
    EXPECT_EQ(engine::preferences().getInt("Pistol"), 0);
    EXPECT_EQ(shotsSince(before), 1);
    // Despite its name, the field holds the moment of the last shot, and the interval is counted
    // from there.
    EXPECT_EQ(core.nextFire, engine::time().sinceStart());

    // The clip and its stored count are refilled together. The refusal then shows as 7 staying 7,
    // and the shot after the wait as 7 going to 6 in both places.
    engine::preferences().setInt("Pistol", 7);
    core.currentAmmo = 7;
    core.Attack();  // within the interval: nothing
    EXPECT_EQ(core.currentAmmo, 7);
    EXPECT_EQ(shotsSince(before), 1);

    // Half a second, which is longer than the pistol's interval. The shot that follows hits
    // nothing and must still cost a round and be counted.
    frames(32);
    engine::Camera::main()->transform().setEulerAngles({-90, 0, 0});  // at the empty sky
    core.Attack();
    EXPECT_EQ(core.currentAmmo, 6);
    EXPECT_EQ(engine::preferences().getInt("Pistol"), 6);
    EXPECT_EQ(shotsSince(before), 2);
}

// Which names count as the head is the health component's rule (its own test holds the table).
TEST_F(WeaponAttackTest, AHitOnTheHeadDoublesTheDamage) {
    WeaponAttack& core = equip("Pistol", "SingleShotGun", 5);
    HPController& target = creature("head");
    settle();
    const float before = target.currentHp;
    core.Attack();
    EXPECT_EQ(before - target.currentHp, 200);
}

TEST_F(WeaponAttackTest, ARocketShotAtABossDealsNoDirectDamageAndItsBlastFollowsAtRocketSpeed) {
    WeaponAttack& core = equip("RocketLuncher", "Rocket", 1);
    engine::SceneObject& missile = engine::createObject("Missile");
    missile.setTag("Missile");
    missile.addComponent<MissileMove>();
    missile.transform().setParent(&model_->transform(), false);
    engine::SceneObject& blast = engine::createObject("Explosion");
    engine::createObject("Damage").transform().setParent(&blast.transform(), false);
    blast.setActive(false);
    core.rocketExplosion = &blast;
    HPController& boss = creature("Chest", 1000.0f, "Boss");
    settle();
    const float before = boss.currentHp;
    core.Attack();
    EXPECT_TRUE(core.isRocked);
    EXPECT_TRUE(core.isThrowing);
    EXPECT_EQ(boss.currentHp, before);
    // Six frames are 0.094 s, just before the rocket arrives, and two more make 0.125 s, just
    // after it. The two checks together pin down the flight time and so the speed.
    frames(6);  // 3.2 m from the muzzle at 30 m/s: 0.107 s
    EXPECT_FALSE(blast.activeSelf());
    frames(2);
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_TRUE(blast.transform().findChild("Damage")->object().activeSelf());
    frames(100);
    EXPECT_FALSE(blast.activeSelf());
    EXPECT_FALSE(core.isThrowing);
}

TEST_F(WeaponAttackTest, AWallHitSoundsThroughItsEffectAndAGlassHitThroughItsOwnSource) {
    struct Case {
        const char* tag;
        bool effectsSource;
    };
    for (const Case& c : {Case{"Wall", true}, Case{"Glass", false}}) {
        SCOPED_TRACE(c.tag);
        wall_->setTag(c.tag);
        WeaponAttack& core = equip("Pistol", "SingleShotGun", 5);
        std::vector<engine::Ref<engine::SceneObject>> pool;
        engine::SceneObject& player = engine::createObject("HitSounds");
        engine::AudioSource& own = player.addComponent<engine::AudioSource>();
        // Each effect in the pool is equipped alike, so it does not matter which one the shot
        // picks.
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& effect = engine::createObject("Impact");
            effect.addComponent<engine::AudioSource>();
            HitAudio& hits = effect.addComponent<HitAudio>();
            // Each effect starts with the shared source. A wall hit has to replace it with the
            // effect's own, while a glass hit leaves it as it is.
            hits.source = &own;
            hits.player = &rig_->transform();
            effect.setActive(false);
            pool.push_back(&effect);
        }
        core.vfx = pool;
        settle();
        core.Attack();
        ASSERT_TRUE(core.hitWallAudio);
        EXPECT_TRUE(core.hitWallAudio->object().activeSelf());
        const bool throughEffect = core.hitWallAudio->source.get() == core.hitWallAudio->object().getComponent<engine::AudioSource>();
        EXPECT_EQ(throughEffect, c.effectsSource);
        // The weapon is removed and a frame is run, so the next round equips a new one with no
        // trace of this one.
        engine::destroy(*model_);
        frames(1);
    }
}

TEST_F(WeaponAttackTest, AReloadFillsTheClipFromTheReserve) {
    struct Case {
        int clip;
        int reserve;
        int clipAfter;
        int reserveAfter;
    };
    // The pistol's clip holds 10. With 3 in the clip and 50 in reserve, 7 move over and 43 remain;
    // with only 5 in reserve, all of them move and the clip ends at 8. Clip and reserve together
    // keep the same total in each row, and a full clip or an empty reserve changes nothing.
    const Case cases[] = {{3, 50, 10, 43}, {3, 5, 8, 0}, {10, 20, 10, 20}, {3, 0, 3, 0}, {0, 7, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clip) + " + " + std::to_string(c.reserve));
        WeaponAttack& core = equip("Pistol", "SingleShotGun", c.clip);
        engine::preferences().setInt("supply2_S", c.reserve);
        frames(1);
        // The answer concerns the reserve and not the clip: with 3 in the clip and 0 in reserve it
        // is false.
        EXPECT_EQ(core.isHaveAmmunition(), c.reserve > 0);
        core.weaponReload();
        EXPECT_EQ(core.currentAmmo, c.clipAfter);
        EXPECT_EQ(engine::preferences().getInt("supply2_S"), c.reserveAfter);
        EXPECT_EQ(engine::preferences().getInt("Pistol"), c.clipAfter);
        engine::destroy(*model_);
        frames(1);
    }
}

TEST_F(WeaponAttackTest, TheTaserSpendsOneChargePerSecondOfDischargeAndHarmsAHeldEnemy) {
    WeaponAttack& core = equip("TaserKing", "TaserGun", 5);
    HPController& held = creature("Body");
    Enemy& marks = *held.object().getComponent<Enemy>();
    marks.meshfilter = &held.object().addComponent<engine::MeshRenderer>();
    engine::SceneObject& bolt = engine::createObject("SurfaceBolt");
    SurfaceLightning& lightning = bolt.addComponent<SurfaceLightning>();
    core.lightningVfx = {&bolt};
    engine::SceneObject& sensor = engine::createObject("Sensor");
    sensor.addComponent<Taster>().target = &held.transform();
    core.taser = &sensor;
    controller_->setEnabled(false);  // its rest step would clear the discharge mark
    settle();
    // The mark is static and so shared by all weapons. It is lowered again after the loop so that
    // it does not carry over into later tests.
    WeaponAttack::TaserisAtk = true;
    for (int frame = 0; frame < 160; ++frame) {  // 2.5 s, a tick with a target every frame
        frames(1);
        core.TaserAttack();
    }
    WeaponAttack::TaserisAtk = false;
    // Two whole seconds have passed, so 5 charges become 3. The remaining half second stays in
    // ammodown towards the next charge, and the tolerance there allows for a frame or two.
    EXPECT_EQ(core.currentAmmo, 3);
    EXPECT_NEAR(core.ammodown, 0.5f, 0.04f);
    EXPECT_EQ(engine::preferences().getInt("TaserKing"), 3);
    // Harmed by 30 each time it has been held a tenth of a second: a held frame counts, the
    // harming frame lets go, the next frame the count starts again.
    const float harmed = 1000.0f - held.currentHp;
    EXPECT_EQ(std::fmod(harmed, 30.0f), 0.0f);
    // A tenth of a second is 6.4 frames, so it takes 7 held frames plus the one that lets go, 8 in
    // all or 0.125 s. In 2.5 s that gives 20 rounds of harm, or 600 points, with one round of
    // leeway at the ends.
    EXPECT_NEAR(harmed / 30.0f, 2.5f / (8.0f / 64.0f), 1.0f);
    EXPECT_TRUE(marks.IsConducted);
    EXPECT_EQ(lightning.surface.get(), marks.meshfilter.get());  // the bolt runs over the held body
}

TEST_F(WeaponAttackTest, TheGrenadeBlastsWithTheNearEffectWithinTwoMetresOfThePlayer) {
    struct Case {
        float distance;
        bool nearBlast;
    };
    // The limit of two metres belongs to the near blast, so 2.0 is on its side and 2.5 is not.
    for (const Case& c : {Case{1.0f, true}, Case{2.0f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.distance);
        WeaponAttack& core = equip("Grenade", "Untagged", 1, "Body");
        engine::preferences().setInt("Grenade", 3);
        engine::SceneObject& farBlast = blast("Far");
        engine::SceneObject& nearBlast = blast("Near");
        core.rocketExplosion = &farBlast;
        core.rocketExplosion512 = &nearBlast;
        engine::SceneObject& reference = engine::createObject("PlayerPoint");
        core.player = &reference.transform();
        frames(1);
        core.grenadeAttack();
        core.ThrowGrenade();
        // The grenade is placed after the throw, along one axis, so its distance from the player's
        // point is exactly the row's value.
        core.transform().setPosition(reference.transform().position() + engine::Vec3{c.distance, 0, 0});
        // Three seconds are 192 frames, and one more takes the grenade past the end of the fuse.
        frames(193);  // the 3 s fuse
        EXPECT_EQ(nearBlast.activeSelf(), c.nearBlast);
        EXPECT_EQ(farBlast.activeSelf(), !c.nearBlast);
        frames(100);
        EXPECT_FALSE(core.isThrowing);
        EXPECT_EQ(core.transform().parent(), &model_->transform());  // back in the hand
        engine::destroy(*model_);
        // The player's point is made anew in each round, so the old one goes together with the
        // weapon.
        engine::destroy(reference);
        frames(1);
    }
}

TEST_F(WeaponAttackTest, AWeaponFiredBeforeItHasStartedTakesItsNumbersFirst) {
    WeaponAttack& core = equip("Pistol", "SingleShotGun", 3);
    frames(256);
    WeaponAttack& fresh = equip("Rifle", "SingleShotGun", 4);  // equipped and fired in one frame
    // No frame has run since equip, so the component has not started in the usual way. The attack
    // must load the weapon's figures itself first, which shows in maxAmmo and damage, and must
    // still take a round, 4 to 3. The pistol equipped earlier keeps its 3.
    fresh.Attack();
    EXPECT_EQ(fresh.maxAmmo, 25);
    EXPECT_EQ(fresh.damage, 150);
    EXPECT_EQ(fresh.currentAmmo, 3);
    EXPECT_EQ(core.currentAmmo, 3);
}
