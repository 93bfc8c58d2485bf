#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/data/Image.h"
#include "engine/data/Resources.h"
#include "engine/input/RayInteractor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "game/framework/GameManager.h"
#include "game/level/Dark.h"
#include "game/player/InputT2.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/HitAudio.h"
#include "game/ui/language/HintInfoPanel.h"

namespace testsupport {

// The player rig with every link its controller reads, as the game scene has them, standing on
// a floor of the level 20 m across whose top is at y = 0. Beside the rig: the fade plane
// "BGPlan" (clear), the privacy panel (hidden), the game manager with the bosses' pictures, the
// trailer's display, and the hidden panels: the weapon menu, the unlock tip, the not-enough-credits
// panel, the map, the settings, the help, the door keypad and the hint popup (with its title,
// confirm button and typing sound). Under the rig: the camera offset with the main camera and the
// left controller's ray, the foot box, the weapon rack, the pistol in hand with its collider and
// "Muzzle", the hand targets (each with its LHandLocation), the right controller, the muzzle fire
// and impact objects, the rotary gun's barrels, the taser's coil, the hand animators, the landing
// sound and the hidden item panel. The controller's clips are the placeholder sounds. The fire
// trigger is up.
struct PlayerRig {
    static constexpr int kLevelLayer = 9;

    engine::SceneObject* rig = nullptr;
    InputT2* controller = nullptr;
    engine::CharacterController* body = nullptr;
    engine::SceneObject* floor = nullptr;
    engine::MeshRenderer* fadePlane = nullptr;
    engine::SceneObject* feet = nullptr;
    engine::SceneObject* rack = nullptr;
    engine::SceneObject* pistol = nullptr;
    engine::SceneObject* leftHand = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* leftController = nullptr;
    engine::SceneObject* menu = nullptr;
    engine::SceneObject* tip = nullptr;
    engine::SceneObject* notEnough = nullptr;
    engine::SceneObject* map = nullptr;
    engine::SceneObject* settings = nullptr;
    engine::SceneObject* help = nullptr;
    engine::SceneObject* itemInfo = nullptr;
    engine::SceneObject* hintPopup = nullptr;

    static engine::SceneObject& child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& made = engine::createObject(name);
        made.transform().setParent(&parent.transform(), false);
        return made;
    }

    // Five hidden hit effects of a weapon, each with its hit sounds on its own source, heard from the rig.
    std::vector<engine::Ref<engine::SceneObject>> hitEffects(engine::SceneObject& weapon, const char* name,
                                                             const engine::Ref<engine::AudioClip>& nearClip) const {
        std::vector<engine::Ref<engine::SceneObject>> pool;
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& effect = child(weapon, name);
            HitAudio& hits = effect.addComponent<HitAudio>();
            hits.source = &effect.addComponent<engine::AudioSource>();
            hits.t2 = controller;
            hits.player = &rig->transform();
            hits.hitNearByMetal = nearClip;
            effect.setActive(false);
            pool.push_back(&effect);
        }
        return pool;
    }

    static engine::SceneObject& hiddenPanel(const char* name) {
        engine::SceneObject& panel = engine::createObject(name);
        panel.setActive(false);
        return panel;
    }

    static engine::Ref<engine::AudioClip> sound(const char* name) {
        return engine::resources().load<engine::AudioClip>(std::string("Placeholder/Sounds/") + name);
    }

    // The hint popup, with the panel that names it and its typing sound.
    void makeHintPopup() {
        hintPopup = &hiddenPanel("HintPopup");
        HintInfoPanel& panel = hintPopup->addComponent<HintInfoPanel>();
        panel.txtTitle = &child(*hintPopup, "txtTitle").addComponent<engine::RichTextLabel>();
        panel.txtConfirm = &child(*hintPopup, "txtConfirm").addComponent<engine::RichTextLabel>();
        panel.btnConfirm = &child(*hintPopup, "btnConfirm").addComponent<engine::Button>();
        hintPopup->addComponent<engine::AudioSource>();
        controller->hintinfo = hintPopup;
        controller->T = &child(*hintPopup, "T").addComponent<engine::RichTextLabel>();
        controller->imgProfile = &child(*hintPopup, "imgProfile").addComponent<engine::UIImage>();
    }

    static engine::Animator& hand(engine::SceneObject& object, const char* controllerPath) {
        engine::Animator& animator = object.addComponent<engine::Animator>();
        animator.controller = engine::resources().load<engine::AnimatorController>(controllerPath);
        return animator;
    }

    static PlayerRig build() {
        PlayerRig r;
        engine::SceneObject& level = engine::createObject("_Level");
        r.floor = &child(level, "Floor");
        r.floor->transform().setLocalPosition({0, -0.1f, 0});
        r.floor->transform().setLocalScale({20, 0.2f, 20});
        r.floor->setLayer(kLevelLayer);
        r.floor->addComponent<engine::BoxCollider>();

        engine::SceneObject& fade = engine::createObject("BGPlan");
        r.fadePlane = &fade.addComponent<engine::MeshRenderer>();
        r.fadePlane->sharedMaterial.color = {0, 0, 0, 0};
        Dark& dark = fade.addComponent<Dark>();
        engine::SceneObject& privacy = engine::createObject("SecretPanel");
        privacy.setActive(false);
        GameManager& data = engine::createObject("GameManager").addComponent<GameManager>();
        for (const char* boss : {"BigMutant", "MutantBrain", "NightmareBeetle", "SuperCowboy", "FlyingBeetle",
                                 "MutantClaws", "HellDog", "DreadfulBeetle", "SuperZombie", "FemMutant"}) {
            data.BossTexture2.push_back(engine::resources().load<engine::Image>(std::string("Textures/Bosses/") + boss));
        }

        r.rig = &engine::createObject("XR Origin 01");
        r.rig->setTag("Player");
        r.body = &r.rig->addComponent<engine::CharacterController>();
        r.body->center = {0, 0.9f, 0};
        r.body->height = 1.8f;
        r.body->radius = 0.3f;
        r.body->skinWidth = 0.04f;
        r.rig->addComponent<engine::AudioSource>();
        engine::SceneObject& offset = child(*r.rig, "Camera Offset");
        engine::SceneObject& head = child(offset, "Main Camera");
        head.setTag(engine::Camera::kMainTag);
        head.transform().setLocalPosition({0, 1.6f, 0});
        r.camera = &head.addComponent<engine::Camera>();
        r.leftController = &child(offset, "Left Controller");
        r.leftController->addComponent<engine::RayInteractor>();
        r.feet = &child(*r.rig, "FeetBox");
        r.rack = &child(*r.rig, "WeaponRack");
        r.pistol = &child(*r.rig, "Pistol");
        r.leftHand = &child(*r.rig, "IK_Lhand");
        r.leftHand->addComponent<LHandLocation>().ikLocation = &r.rig->transform();

        r.controller = &r.rig->addComponent<InputT2>();
        InputT2& c = *r.controller;
        c.dark = &dark;
        c.secretpanelObj = &privacy;
        c.cc = r.body;
        c.FeetBox = r.feet;
        c.weapon = &r.rack->transform();
        c.pistol = &r.pistol->transform();
        c.weaponInHand = &r.pistol->transform();
        engine::BoxCollider& pistolCollider = r.pistol->addComponent<engine::BoxCollider>();
        pistolCollider.isTrigger = true;  // so the rig's own capsule does not stand on it
        c.pistolCol = &pistolCollider;
        c.muzzle = &child(*r.pistol, "Muzzle").transform();
        c.IKLHand = &r.leftHand->transform();
        engine::SceneObject& rightHandTarget = child(*r.rig, "IK_Rhand");
        rightHandTarget.addComponent<LHandLocation>().ikLocation = &r.rig->transform();
        c.IKRHand = &rightHandTarget.transform();
        c.righthand = &r.rig->transform();
        c.lefthand = &r.rig->transform();
        c.locator = &child(*r.rig, "LHand_Locator").transform();
        c._rightController = &child(*r.rig, "RightController").transform();
        c.GunFire = &child(*r.rig, "GunFire");
        c.HitMetal = &child(*r.rig, "HitMetal");
        c.gatlingPipes = &child(*r.rig, "GatlingPipes").transform();
        c.taserPower = &child(*r.rig, "TaserPower").transform();
        c.ani = c.rightAni = &hand(child(*r.rig, "RightHand"), "Controllers/RightHand");
        c.Lani = c.LeftAni = &hand(child(*r.rig, "LeftHand"), "Controllers/LeftHand");
        c.audioDown = &child(*r.rig, "Landing").addComponent<engine::AudioSource>();
        c.isFiring = false;
        c.clip = sound("Click");
        c.door = sound("Pickup");
        c.drawer = sound("Pickup");
        c.ButtonPop = sound("Pickup");
        c.video = &hiddenPanel("Trailer");
        r.menu = &hiddenPanel("WeaponMenu");
        c.UIWeapon = &r.menu->transform();
        r.tip = &hiddenPanel("UnlockTip");
        c.Unlocker = r.tip;
        r.notEnough = &hiddenPanel("NotEnoughCredits");
        c.notPoint = r.notEnough;
        r.map = &hiddenPanel("WorldMap");
        c.Map = r.map;
        r.settings = &hiddenPanel("Settings");
        c.SETTING = r.settings;
        r.help = &hiddenPanel("Help");
        c.helpPanel = r.help;
        c.passpanl = &hiddenPanel("DoorKeypad");
        r.itemInfo = &child(*r.rig, "ItemInfo");
        r.itemInfo->setActive(false);
        c.itemInfo = r.itemInfo;
        r.makeHintPopup();
        r.rig->transform().setPosition({0, 0, 0});  // the controller puts its rig where the lift has it
        return r;
    }
};

}  // namespace testsupport
