#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ActionBinding.h"
#include "engine/input/ActionContext.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class Collider;
class RayInteractor;
class RichTextLabel;
class UIImage;
}  // namespace engine

class AudioManager;
class Dark;
class IChangeState;
class HPController;
class LHandLocation;
class MedicineUI;
class WeaponAttack;

// The player controller on the root of the rig: turns the tracked controllers and the touch panel
// into movement, firing and interaction, holds the weapon in hand and the input state that weapons,
// effects, enemies and panels read.
class InputT2 : public engine::Component {
public:
    static constexpr const char* kClassName = "InputT2";
    static void describe(engine::ClassBuilder& b);

    // Class state: kept across scene loads, except instrance and isOpenAudio, which creation resets.
    static inline engine::Ref<InputT2> instrance;
    static inline engine::ClassStatic<bool> isOpenAudio{false};  // the sound may come on (the sound gate)
    static inline engine::ClassStatic<int> fireNumber{0};        // shots fired since the program started
    static inline engine::ClassStatic<bool> isPressight{false};  // the fire trigger is held
    static inline engine::ClassStatic<bool> isOpenUI{false};     // the weapon menu is open
    static inline engine::ClassStatic<bool> isPressL{false};     // the left trigger is held
    static InputT2* Instance() { return instrance.get(); }

    engine::Ref<Dark> dark;
    engine::Ref<engine::SceneObject> helpPanel;
    engine::Ref<engine::Animator> rightAni;
    engine::Ref<engine::Animator> LeftAni;
    engine::Ref<engine::SceneObject> secretpanelObj;
    engine::Ref<engine::SceneObject> video;
    engine::Ref<InputT2> instance;
    engine::Ref<engine::AudioSource> au;
    engine::Ref<engine::AudioClip> clip;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::SceneObject> FeetBox;
    engine::Ref<engine::CharacterController> player;
    float JumpVelocity = 0.0f;
    bool isJump = false;
    engine::Ref<engine::CharacterController> cc;
    engine::Ref<engine::SceneObject> GunFire;
    engine::Ref<engine::SceneObject> HitMetal;
    engine::Vec3 headPos;
    bool canbuy = true;

    // The bound controller actions, by the input system's action names.
    std::string rightB = "RightB";
    std::string rightA = "RightA";
    std::string LeftY = "LeftY";
    std::string LeftX = "LeftX";
    std::string LeftTrigger = "LeftTrigger";
    std::string RightTrigger = "RightTrigger";
    std::string LeftGrip = "LeftGrip";
    std::string RightGrip = "RightGrip";
    std::string LeftJoyStickL = "LeftStickLeft";
    std::string LeftJoyStickR = "LeftStickRight";
    std::string LeftJoyStickU = "LeftStickUp";
    std::string LeftJoyStickD = "LeftStickDown";
    std::string HeadPosition = "HeadPosition";
    std::string reload = "Reload";  // the reload key or button, answered by the reload gesture

    engine::Ref<engine::Transform> gatlingPipes;
    engine::Ref<engine::Transform> righthand;
    engine::Ref<engine::Transform> lefthand;
    engine::Color low;
    engine::Color hight;
    float fireRate = 0.0f;
    engine::Ref<engine::AudioSource> audioDown;
    engine::Ref<engine::Transform> _rightController;
    std::map<std::string, engine::Vec3> weaponLoaclScaleDic;
    std::map<std::string, engine::Vec3> weaponLocalPos;
    std::map<std::string, engine::Quat> weaponLocalRotaiton;
    engine::Ref<engine::AudioClip> door;
    engine::Ref<engine::AudioClip> drawer;
    std::vector<engine::RayHit> hitInfos;
    bool isChangeAudioVlaue = false;
    engine::Ref<engine::SceneObject> LinkObj;
    engine::Ref<engine::Collider> pistolCol;
    float itemTime = 0.0f;
    engine::Ref<engine::SceneObject> itemInfo;
    engine::Ref<engine::SceneObject> Choose;
    engine::Ref<engine::Transform> click;  // the last menu element (tagged "UI") under the left ray
    std::string check;
    engine::Ref<engine::Collider> item;
    bool isReloadState = true;
    engine::Ref<engine::SceneObject> Map;
    float nextFire = 0.0f;
    bool isShot = true;
    float contTime = 0.1f;
    float timer = 0.0f;
    bool isContinuous = false;
    bool isSingle = false;
    engine::Ref<AudioManager> audManager;
    bool isLoop = true;
    bool isEnd = false;
    float overHeatTime = 9.17f;
    float loopTime = 0.0f;
    bool isOverHeat = false;
    bool isOverHeatAudio = true;
    float reloadTime = 0.0f;
    float endTime = 0.2f;
    float stopTime = 0.0f;
    bool isRelod = false;
    bool isGatling = false;
    bool isMelee = false;
    bool isThrow = false;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Animator> Lani;
    bool isThrowing = false;
    bool isRocket = false;
    bool isTaser = false;
    float rotateSpeed = 12.0f;
    float rotateRate = 4.0f;
    float Taser_moveSpeed = 0.176f;
    float Taser_rotateSpeed = 10.0f;
    engine::Ref<engine::Transform> taserPower;
    float hitForce = 1.0f;
    bool FirstShoot = true;
    bool FirstLoop = true;
    bool FirstNoammo = true;
    bool Loop = false;
    bool isstart = false;
    bool IsPic = false;
    engine::Ref<HPController> pLayerhPController;
    engine::Ref<engine::SceneObject> SETTING;
    bool isFiring = true;
    engine::Ref<engine::Transform> UIWeapon;
    engine::Ref<engine::RayInteractor> xrRayLeft;
    engine::Ref<engine::Transform> leftController;
    engine::Ref<engine::Transform> IKRHand;
    engine::Ref<engine::Transform> IKLHand;
    engine::Ref<engine::Transform> locator;
    engine::Vec3 pos;
    engine::Quat qua;
    bool canattack = false;
    std::vector<engine::RayHit> CheackUIInfo;
    engine::Ref<engine::SceneObject> passpanl;
    engine::Ref<engine::SceneObject> Unlocker;
    engine::Ref<engine::SceneObject> notPoint;
    std::string SelectWeapon = "Pistol";  // the item last chosen in the weapon menu
    engine::Ref<engine::Transform> weapon;        // the rack, children named by item name
    engine::Ref<engine::Transform> weaponInHand;
    bool isThrowGrenade = false;
    bool isShowDrow = false;
    engine::Ref<LHandLocation> IKLHandS;
    engine::Ref<LHandLocation> IKRHandS;
    engine::Ref<WeaponAttack> attack;
    bool isGrounded = false;
    std::vector<engine::Ref<engine::AudioClip>> pointup;  // one of them plays after a kill
    engine::Ref<engine::AudioClip> pointupboss;
    float hintTime = 0.0f;
    engine::Ref<engine::SceneObject> hintinfo;
    engine::Ref<engine::RichTextLabel> T;
    std::vector<std::string> Colliders;
    engine::Ref<engine::AudioClip> ButtonPop;
    engine::Ref<engine::UIImage> imgProfile;
    int typetime = 2;
    bool isJumping = false;
    int CheckNumber = 0;
    engine::Ref<engine::Transform> pistol;
    // Written by InputHeadTrack; nothing reads them.
    float value = 0.0f;
    bool headIsTrcking = false;

    // The names of the actions bound above, in that order.
    std::vector<std::string> actionNames() const;

    void onCreated() override;
    void onStarted() override;
    void onFrameStep() override;
    void onDestroyed() override;

    // Movement.
    void InputB(const engine::ActionContext& context);
    void InputB();
    void PlayerIsGround();
    void CheckLand();
    void InputLeftJoyStickL(const engine::ActionContext& context);
    void InputLeftJoyStickR(const engine::ActionContext& context);
    void InputLeftJoyStickU(const engine::ActionContext& context);
    void InputLeftJoyStickD(const engine::ActionContext& context);
    void InputHeadPostion(const engine::ActionContext& context);
    void CancleHeadPostion(const engine::ActionContext& context);
    void InputHeadTrack(const engine::ActionContext& context);

    // The sound gate.
    void IsOpenAudio();
    engine::Routine cheackChangeValue();

    // Rack poses of the weapon models.
    void InitInfoWeaponPos();
    void InitInfoWeaponRot();
    engine::Vec3 BackWeaponPos(const std::string& weaponName) const;
    engine::Quat BackWeaponRot(const std::string& weaponName) const;

    // The screen is held black by the opening: the fade plane's colour is exactly (0, 0, 0, 1).
    bool IsOpaqueBlack() const;

    // The fire step.
    void InputRightTrigger(const engine::ActionContext& context);
    void InputRightTrigger();
    void CanceledRightTrigger(const engine::ActionContext& context);
    void CanceledRightTrigger();
    void CanceledRightTrigger2();
    void isFire();
    void NoFire();
    void SingleFire();
    void LoopFire();
    // Reloads the weapon in hand when it may be reloaded.
    void Reload();
    // Not a melee weapon, the clip not full, the hand animation idle and reserve ammunition left.
    bool CanReload() const;
    // The hand animation of the weapon in hand is not idle.
    bool JudgeLRAni() const;

    // The left-hand ray, buttons, menus and purchases.
    void InputA(const engine::ActionContext& context);
    void CanceledA(const engine::ActionContext& context);
    void InputY(const engine::ActionContext& context);
    void InputY();
    void InputX(const engine::ActionContext& context);
    void InputLeftTrigger(const engine::ActionContext& context);
    void CanceledLeftTrigger(const engine::ActionContext& context);
    void InputLeftGrip(const engine::ActionContext& context);
    void CanceledLeftGrip(const engine::ActionContext& context);
    void InputRightGrip(const engine::ActionContext& context);
    void CanceledRightGrip(const engine::ActionContext& context);
    void CanceledRightGrip();
    void openSound(int opened);  // 1 a door, 2 a drawer
    void Password(bool open);
    // A tap at that screen point (z is not used); `test` changes nothing.
    void CanceledLeftTrigger(engine::Vec3 screenPoint, bool test);
    engine::Routine DisableLRay();
    void BuyItem();
    void ActiveUI();
    // A hover hit of the last held frame is named `check`, or like `Choose` while one is chosen.
    bool Checkhit() const;
    bool Checkhit(const std::string& name) const;
    // A hit of the last menu ray or tap has that name.
    bool Checkhit2(const std::string& name) const;
    // Types the enemy hint into its popup with the world stopped.
    engine::Routine Type(std::string a);

private:
    using Handler = void (InputT2::*)(const engine::ActionContext&);

    void bind(const std::string& action, engine::ActionPhase phase, Handler handler);
    void bindInputs();
    void findAttackInHand();
    void findLeftRay();
    void recordRackScales();
    void moveFeetBox(engine::Vec3 offset, float turnDegrees);
    void followSoundGate();
    void clearRoll();
    void holdPistolCollider();
    void jumpStep();
    void holdRightControllerScale();
    void restoreWeaponScale();
    void matchLeftHandScale();
    engine::Routine rescueFromFall(engine::Vec3 from);

    void setWeaponKind(bool InputT2::*flag);
    bool endsLoopOnRelease() const;
    void releaseTrigger(bool endSound);
    void spinUp();
    void rotaryTick();
    void taserTick();
    void endOfBurst();
    void restSingle();
    void restRotary();
    void restTaser();
    void restContinuous();
    void setHandStates(int right, int left);
    void spinBarrels();
    float spinUpSeconds() const;
    WeaponAttack& grenadeCore() const;
    WeaponAttack& muzzleCore() const;
    AudioManager& sounds() const;
    IChangeState& statesInHand() const;
    void weaponKindFlags();
    // The attack core on the "Muzzle" of the weapon in hand, if it has one.
    WeaponAttack* coreInHand() const;

    // The left-hand ray and screen taps.
    void leftHoverRay();
    void hoverOn(const engine::RayHit& hit);
    void chooseWorldButton(engine::SceneObject& button);
    void restOnPickup(engine::Collider& pickup);
    void fillItemLabels(const engine::SceneObject& pickup) const;
    void menuRayEnter();
    std::vector<engine::RayHit> menuRayHits() const;
    // Runs the unlock tip's ray buttons under the menu ray; true when one of them was there.
    bool pressTipButtons();
    void typeKey(const engine::SceneObject& key);
    void playClick();
    void screenTaps();
    static bool alive(const engine::RayHit& hit);

    // The world menus, medicine and the enemy hint.
    void keyboardKeys();
    void toggleMap();
    bool menuOrPanelBlocksSettings() const;
    void toggleSettings(bool placed);
    void toggleWeaponMenu(float openTimeScale);
    // The item of the menu slot under the hover ray of the last held frame, or nothing.
    const engine::SceneObject* slotUnderRay() const;
    void healSelected();
    MedicineUI* medicineSlotUnderRay() const;
    void showHealth() const;
    void hint();
    void showBossHint(const engine::SceneObject& boss);

    std::vector<engine::ActionBinding> bindings_;
};
