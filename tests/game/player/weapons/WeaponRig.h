#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/GameSetup.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/SurfaceLightning.h"
#include "game/player/weapons/Taster.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

// The player rig (PlayerRig) with a camera looking down +z at a wall 5 m away, and one weapon
// model in hand: the model named by its item name and tagged by its kind, with its item numbers,
// sound player and attack core on "Muzzle" (on "Body" for the grenade).
class WeaponRigTest : public EngineTest {
protected:
    static constexpr int kLevelLayer = 9;

    engine::AudioClip shotClip{"Sounds/Shot", 0.3f};
    engine::AudioClip loopClip{"Sounds/Loop", 1.0f};
    engine::AudioClip endClip{"Sounds/End", 0.5f};
    engine::AudioClip emptyClip{"Sounds/Empty", 0.2f};
    engine::AudioClip spinClip{"Sounds/Spin", 0.5f};   // the rotary gun's spin-up time
    engine::AudioClip taserClip{"Sounds/Taser", 1.0f};

    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::Screen::setSize(800, 600);
        mainCamera({0, 1.6f, 0});
        wall_ = &addBox("Wall", "Wall", {0, 1.6f, 5}, {6, 6, 0.2f});
        playerRig_ = PlayerRig::build();
        rig_ = playerRig_.rig;
        controller_ = playerRig_.controller;
    }

    engine::SceneObject& addBox(const char* name, const char* tag, engine::Vec3 centre, engine::Vec3 size) {
        engine::SceneObject& box = engine::createObject(name);
        box.setTag(tag);
        box.setLayer(kLevelLayer);
        box.transform().setPosition(centre);
        box.transform().setLocalScale(size);
        box.addComponent<engine::BoxCollider>();
        return box;
    }

    // Equips a weapon model with this many rounds loaded, with the links its kind uses: the
    // muzzle flash and five impact and five blood effects for a firearm, a blast for the rocket,
    // the two blasts, the ring and the mesh for the grenade, the sensor and six bolts for the taser.
    WeaponAttack& equip(const std::string& itemName, const std::string& kindTag, int loaded,
                        const char* coreChild = "Muzzle") {
        engine::preferences().setInt(itemName, loaded);
        model_ = &engine::createObject(itemName);
        model_->setTag(kindTag);
        model_->transform().setParent(&rig_->transform(), false);
        model_->addComponent<Weapon>();
        auto& source = model_->addComponent<engine::AudioSource>();
        sounds_ = &model_->addComponent<AudioManager>();
        sounds_->source = &source;
        sounds_->audioShot = {&shotClip};
        sounds_->audioLoop = {&loopClip};
        sounds_->audioEnd = {&endClip};
        sounds_->noammo = &emptyClip;
        sounds_->start = &spinClip;
        sounds_->gatlingShot = &spinClip;
        sounds_->taserShot = &taserClip;
        engine::SceneObject& carrier = part(*model_, coreChild);
        core_ = &carrier.addComponent<WeaponAttack>();
        core_->layer = {"Level", "Enemy"};
        core_->player = &rig_->transform();
        core_->plasmaRifle = &part(*model_, "PlasmaFlash").transform();
        core_->vfx = playerRig_.hitEffects(*model_, "Impact", &shotClip);
        core_->enemies = playerRig_.hitEffects(*model_, "Blood", &shotClip);
        core_->rocketExplosion = &blast("Explosion");
        core_->rocketExplosion512 = &blast("NearExplosion");
        if (std::string(coreChild) == "Body") grenade(carrier);
        if (kindTag == "TaserGun") taser();
        controller_->audManager = sounds_;
        controller_->attack = core_;
        controller_->muzzle = &carrier.transform();
        if (std::string(coreChild) == "Body") controller_->body = &carrier.transform();
        controller_->weaponInHand = &model_->transform();
        return *core_;
    }

    static engine::SceneObject& part(engine::SceneObject& parent, const char* name) {
        return PlayerRig::child(parent, name);
    }
    // A hidden blast with its "Damage".
    engine::SceneObject& blast(const char* name) {
        engine::SceneObject& made = part(*model_, name);
        part(made, "Damage");
        made.setActive(false);
        return made;
    }
    void grenade(engine::SceneObject& body) {
        body.addComponent<engine::MeshRenderer>();
        body.addComponent<engine::Rigidbody>().isKinematic = true;
        engine::SceneObject& ring = part(body, "Ring");
        ring.addComponent<engine::Rigidbody>().isKinematic = true;
        core_->ring = &ring;
        core_->grenade_Obj = &part(body, "GrenadeMesh").transform();
    }
    void taser() {
        core_->taser = &part(*model_, "Sensor");
        core_->taser->addComponent<Taster>();
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& line = part(*model_, "Lightning");
            part(line, "LightningStart");
            part(line, "LightningEnd");
            core_->lightings.push_back(&line);
            engine::SceneObject& surface = part(*model_, "SurfaceLightning");
            surface.addComponent<SurfaceLightning>();
            core_->lightningVfx.push_back(&surface);
        }
    }

    void press() { controller_->InputRightTrigger(); }
    void release() { controller_->CanceledRightTrigger(); }
    static int shotsSince(int before) { return InputT2::fireNumber - before; }

    PlayerRig playerRig_;
    engine::SceneObject* rig_ = nullptr;
    engine::SceneObject* wall_ = nullptr;
    engine::SceneObject* model_ = nullptr;
    InputT2* controller_ = nullptr;
    AudioManager* sounds_ = nullptr;
    WeaponAttack* core_ = nullptr;
};

}  // namespace testsupport
