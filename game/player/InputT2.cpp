/*
 * Drives the player rig frame by frame: ground contact, jumping, the mute at the opening, firing,
 * and the scales of weapon and hands. onCreated publishes the rig and mutes the sound; onStarted
 * records the rack poses, finds the components the rig carries and binds the controller actions;
 * onFrameStep then works in a fixed order on state such as the jump flag, which the action
 * handlers set between frames. Three ground tests live side by side: isGrounded, from a ray,
 * permits a jump; the controller's own test ends it; isJumping, from an overlap, times the landing
 * sound.
 */
#include "game/player/InputT2.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/input/RayInteractor.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "game/enemies/HPController.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"
#include "game/level/Dark.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

// With the steady sink of 3 m/s taken off, a jump starts at a net 6.5 m/s, tops out after 0.65 s
// and rises about 2.1 m (6.5 * 6.5 / 20).
constexpr float kJumpSpeed = 9.5f;             // m/s at the start of a jump
constexpr float kJumpDeceleration = 10.0f;     // m/s lost per second
constexpr float kGroundedJumpVelocity = -9.8f;
constexpr float kGravitySpeed = 3.0f;          // m/s the rig always sinks by
constexpr float kContactRadius = 0.05f;
// The floor ray starts 1 m above the feet, so a floor they have sunk into by less than that is
// still hit. With its length of 20 it reaches 19 m below them.
constexpr float kProbeRise = 1.0f;
constexpr float kProbeLength = 20.0f;
constexpr float kGroundedDistance = 0.2f;
constexpr float kRescueClimb = 1.0f;
constexpr float kFeetTurnDegrees = 10.0f;
constexpr float kFeetStep = 0.1f;
constexpr float kGateHoldSeconds = 0.5f;
// Compared with squared lengths, so it stands for a difference of 0.00001.
constexpr float kSameEpsilon = 1e-10f;
constexpr const char* kRotaryGun = "MultipleMachineGun";

bool differs(engine::Vec3 a, engine::Vec3 b) { return engine::lengthSquared(a - b) >= kSameEpsilon; }

// Goes by the name of the topmost ancestor, so level geometry has to hang under a root with one of
// these two names to count as contact.
bool isGroundRoot(const engine::Collider& collider) {
    const std::string& root = collider.transform().root().object().name();
    return root == "_Level" || root == "Room";
}

// Tries the enum values 0 to 14; a weapon numbered 15 or higher is not recognised unless the bound
// grows with it.
bool isWeaponName(const std::string& name) {
    for (int i = 0; i < 15; ++i) {
        if (name == GameManager::GetWeaponName(static_cast<GameManager::WeaponName>(i))) return true;
    }
    return false;
}

// Searches depth first and tests the root itself too. An inactive object ends its branch at once,
// because nothing below it can be active in the hierarchy either.
bool hasActiveWeaponModel(const engine::Transform& root) {
    if (!root.object().activeInHierarchy()) return false;
    if (isWeaponName(root.object().name())) return true;
    for (const engine::Transform* child : root.children()) {
        if (hasActiveWeaponModel(*child)) return true;
    }
    return false;
}

}  // namespace

// Registers fields under their names. Members such as player, au, xrRayLeft and audManager are
// absent because start-up code looks them up on the rig instead.
void InputT2::describe(engine::ClassBuilder& b) {
    b.field("dark", &InputT2::dark);
    b.field("helpPanel", &InputT2::helpPanel);
    b.field("rightAni", &InputT2::rightAni);
    b.field("LeftAni", &InputT2::LeftAni);
    b.field("secretpanelObj", &InputT2::secretpanelObj);
    b.field("video", &InputT2::video);
    b.field("clip", &InputT2::clip);
    b.field("muzzle", &InputT2::muzzle);
    b.field("body", &InputT2::body);
    b.field("FeetBox", &InputT2::FeetBox);
    b.field("JumpVelocity", &InputT2::JumpVelocity);
    b.field("cc", &InputT2::cc);
    b.field("GunFire", &InputT2::GunFire);
    b.field("HitMetal", &InputT2::HitMetal);
    b.field("canbuy", &InputT2::canbuy);
    b.field("rightB", &InputT2::rightB);
    b.field("rightA", &InputT2::rightA);
    b.field("LeftY", &InputT2::LeftY);
    b.field("LeftX", &InputT2::LeftX);
    b.field("LeftTrigger", &InputT2::LeftTrigger);
    b.field("RightTrigger", &InputT2::RightTrigger);
    b.field("LeftGrip", &InputT2::LeftGrip);
    b.field("RightGrip", &InputT2::RightGrip);
    b.field("LeftJoyStickL", &InputT2::LeftJoyStickL);
    b.field("LeftJoyStickR", &InputT2::LeftJoyStickR);
    b.field("LeftJoyStickU", &InputT2::LeftJoyStickU);
    b.field("LeftJoyStickD", &InputT2::LeftJoyStickD);
    b.field("HeadPosition", &InputT2::HeadPosition);
    b.field("reload", &InputT2::reload);
    b.field("gatlingPipes", &InputT2::gatlingPipes);
    b.field("righthand", &InputT2::righthand);
    b.field("lefthand", &InputT2::lefthand);
    b.field("fireRate", &InputT2::fireRate);
    b.field("audioDown", &InputT2::audioDown);
    b.field("_rightController", &InputT2::_rightController);
    b.field("door", &InputT2::door);
    b.field("drawer", &InputT2::drawer);
    b.field("pistolCol", &InputT2::pistolCol);
    b.field("itemInfo", &InputT2::itemInfo);
    b.field("isReloadState", &InputT2::isReloadState);
    b.field("Map", &InputT2::Map);
    b.field("isShot", &InputT2::isShot);
    b.field("contTime", &InputT2::contTime);
    b.field("overHeatTime", &InputT2::overHeatTime);
    b.field("endTime", &InputT2::endTime);
    b.field("ani", &InputT2::ani);
    b.field("Lani", &InputT2::Lani);
    b.field("rotateSpeed", &InputT2::rotateSpeed);
    b.field("rotateRate", &InputT2::rotateRate);
    b.field("Taser_moveSpeed", &InputT2::Taser_moveSpeed);
    b.field("Taser_rotateSpeed", &InputT2::Taser_rotateSpeed);
    b.field("taserPower", &InputT2::taserPower);
    b.field("hitForce", &InputT2::hitForce);
    b.field("pLayerhPController", &InputT2::pLayerhPController);
    b.field("SETTING", &InputT2::SETTING);
    b.field("isFiring", &InputT2::isFiring);
    b.field("UIWeapon", &InputT2::UIWeapon);
    b.field("IKRHand", &InputT2::IKRHand);
    b.field("IKLHand", &InputT2::IKLHand);
    b.field("locator", &InputT2::locator);
    b.field("passpanl", &InputT2::passpanl);
    b.field("Unlocker", &InputT2::Unlocker);
    b.field("notPoint", &InputT2::notPoint);
    b.field("weapon", &InputT2::weapon);
    b.field("weaponInHand", &InputT2::weaponInHand);
    b.field("attack", &InputT2::attack);
    b.field("pointup", &InputT2::pointup);
    b.field("pointupboss", &InputT2::pointupboss);
    b.field("hintinfo", &InputT2::hintinfo);
    b.field("T", &InputT2::T);
    b.field("ButtonPop", &InputT2::ButtonPop);
    b.field("imgProfile", &InputT2::imgProfile);
    b.field("typetime", &InputT2::typetime);
    b.field("pistol", &InputT2::pistol);
    b.method("IsOpenAudio", &InputT2::IsOpenAudio);
    // InputB is overloaded, so the cast is needed to pick the version without arguments.
    b.method("InputB", static_cast<void (InputT2::*)()>(&InputT2::InputB));
    b.routine("cheackChangeValue", &InputT2::cheackChangeValue);
}

// --- Life cycle -------------------------------------------------------------------------------

void InputT2::onCreated() {
    // The newest rig takes the class-wide reference. isOpenAudio outlives a scene load, so it is
    // cleared here to make each new rig start muted and wait for IsOpenAudio again.
    instrance = this;
    isOpenAudio = false;
    engine::audio().setMasterVolume(0.0f);
    transform().setLocalPosition({-2.32f, 0.0f, 0.0f});
    transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    instance = this;
}

// Rack poses and scales are recorded once, here; a rack model added later is unknown to
// BackWeaponPos, BackWeaponRot and restoreWeaponScale.
void InputT2::onStarted() {
    InitInfoWeaponPos();
    InitInfoWeaponRot();
    recordRackScales();
    engine::need(*this, GameManager::Instance, "GameManager::Instance").inputT2 = this;
    canattack = true;
    au = object().getComponent<engine::AudioSource>();
    findAttackInHand();
    Colliders = {""};
    findLeftRay();
    IKLHandS = engine::need(*this, IKLHand, "IKLHand").object().getComponent<LHandLocation>();
    IKRHandS = engine::need(*this, IKRHand, "IKRHand").object().getComponent<LHandLocation>();
    low = {117.0f / 255.0f, 163.0f / 255.0f, 1.0f, 200.0f / 255.0f};
    hight = {117.0f / 255.0f, 224.0f / 255.0f, 1.0f, 1.0f};
    const engine::Transform& inHand = engine::need(*this, weaponInHand, "weaponInHand");
    pos = inHand.localPosition();
    qua = inHand.localRotation();
    bindInputs();
    player = object().getComponent<engine::CharacterController>();
    engine::quality().setAntiAliasing(2);
    audManager = object().getComponentInChildren<AudioManager>();
    // Each add is matched in onDestroyed by a remove with the same object and method; keep the two
    // in step.
    MSGManager::Instance().open.add(*this, &InputT2::openSound);
    MSGManager::Instance().console.add(*this, &InputT2::Password);
}

void InputT2::onFrameStep() {
    clearRoll();
    holdPistolCollider();
    PlayerIsGround();
    followSoundGate();
    keyboardKeys();
    hint();
    CheckLand();
    weaponKindFlags();
    jumpStep();
    // Tested after jumpStep: the other way round, a rig still standing on the floor would have
    // isJump cleared on the frame of the press, before the jump had moved it.
    if (engine::need(*this, player, "player").isGrounded()) {
        JumpVelocity = kGroundedJumpVelocity;
        isJump = false;
    }
    // isFiring starts out true and only picks the branch; whether the trigger is held is kept
    // apart, in isPressight.
    if (isFiring) {
        isFire();
    } else {
        NoFire();
    }
    holdRightControllerScale();
    if (isPressL) {
        leftHoverRay();
        fireRate = engine::need(*this, attack, "attack").fireRate;
    }
    screenTaps();
    // The weapon's scale is put right before the left hand is matched to it; in the other order
    // the hand would take the reciprocal of the scale that is about to be replaced.
    restoreWeaponScale();
    matchLeftHandScale();
    // Applied during a jump as well, so it is part of the jump's height. At 0.02 s a frame it
    // lowers the rig by 0.06 m.
    engine::need(*this, player, "player").move({0.0f, -kGravitySpeed * engine::time().frameTime(), 0.0f});
    if (engine::need(*this, xrRayLeft, "xrRayLeft").enabled()) menuRayEnter();
}

void InputT2::onDestroyed() {
    MSGManager::Instance().open.remove(*this, &InputT2::openSound);
    bindings_.clear();
    MSGManager::Instance().console.remove(*this, &InputT2::Password);
}

// --- Start-up ---------------------------------------------------------------------------------

void InputT2::bind(const std::string& action, engine::ActionPhase phase, Handler handler) {
    // The lambda calls the member through a captured plain this pointer, so a binding must not
    // outlive the component; onDestroyed clears the list for that reason.
    bindings_.emplace_back(action, phase, [this, handler](const engine::ActionContext& context) {
        (this->*handler)(context);
    });
}

void InputT2::bindInputs() {
    using engine::ActionPhase;
    // Starting from an empty list keeps a second call from binding every handler twice.
    bindings_.clear();
    bind(rightB, ActionPhase::Started, &InputT2::InputB);
    bind(rightA, ActionPhase::Started, &InputT2::InputA);
    bind(rightA, ActionPhase::Canceled, &InputT2::CanceledA);
    bind(LeftY, ActionPhase::Started, &InputT2::InputY);
    bind(LeftX, ActionPhase::Started, &InputT2::InputX);
    bind(LeftTrigger, ActionPhase::Started, &InputT2::InputLeftTrigger);
    bind(LeftTrigger, ActionPhase::Canceled, &InputT2::CanceledLeftTrigger);
    bind(RightTrigger, ActionPhase::Started, &InputT2::InputRightTrigger);
    bind(RightTrigger, ActionPhase::Canceled, &InputT2::CanceledRightTrigger);
    bind(LeftGrip, ActionPhase::Started, &InputT2::InputLeftGrip);
    bind(LeftGrip, ActionPhase::Canceled, &InputT2::CanceledLeftGrip);
    bind(RightGrip, ActionPhase::Started, &InputT2::InputRightGrip);
    bind(RightGrip, ActionPhase::Canceled, &InputT2::CanceledRightGrip);
    bind(LeftJoyStickL, ActionPhase::Started, &InputT2::InputLeftJoyStickL);
    bind(LeftJoyStickR, ActionPhase::Started, &InputT2::InputLeftJoyStickR);
    bind(LeftJoyStickU, ActionPhase::Started, &InputT2::InputLeftJoyStickU);
    bind(LeftJoyStickD, ActionPhase::Started, &InputT2::InputLeftJoyStickD);
    bind(HeadPosition, ActionPhase::Started, &InputT2::InputHeadPostion);
    bind(HeadPosition, ActionPhase::Performed, &InputT2::InputHeadPostion);
    bind(HeadPosition, ActionPhase::Canceled, &InputT2::CancleHeadPostion);
    // The reload action goes through the reload gesture (ReloadAmmo), which binds it.
}

// Reads the current field values, so renamed actions show up. HeadPosition is listed once though
// three of its phases are bound. The list is kept by hand: an action newly bound in bindInputs has
// to be added here too.
std::vector<std::string> InputT2::actionNames() const {
    return {rightB,        rightA,        LeftY,         LeftX,         LeftTrigger,  RightTrigger, LeftGrip,
            RightGrip,     LeftJoyStickL, LeftJoyStickR, LeftJoyStickU, LeftJoyStickD, HeadPosition, reload};
}

// The attack core of the weapon in hand is on the "Muzzle" the scene links, once any weapon model
// under the rig is active.
void InputT2::findAttackInHand() {
    // With no active weapon model, attack keeps the value it already had.
    if (hasActiveWeaponModel(transform())) {
        attack = engine::need(*this, muzzle, "muzzle").object().getComponent<WeaponAttack>();
    }
}

// The left controller's ray interactor, switched off until the left trigger is held.
void InputT2::findLeftRay() {
    // Both objects are found by name, so the rig must keep these names and this nesting.
    engine::Transform& offset = engine::need(*this, transform().findChild("Camera Offset"), "Camera Offset");
    engine::Transform& left = engine::need(*this, offset.findChild("Left Controller"), "Left Controller");
    leftController = left;
    xrRayLeft = left.object().getComponent<engine::RayInteractor>();
    // While the ray is off, onFrameStep skips menuRayEnter.
    engine::need(*this, xrRayLeft, "xrRayLeft").setEnabled(false);
}

// Keyed by object name; if two rack models share a name, the later one's scale is kept, whereas
// the pose tables keep the first.
void InputT2::recordRackScales() {
    for (const engine::Transform* model : engine::need(*this, weapon, "weapon").children()) {
        weaponLoaclScaleDic[model->object().name()] = model->localScale();
    }
}

void InputT2::InitInfoWeaponPos() {
    for (const engine::Transform* model : engine::need(*this, weapon, "weapon").children()) {
        const std::string& name = model->object().name();
        if (weaponLocalPos.count(name)) continue;
        weaponLocalPos[name] = model->localPosition();
        engine::log().info(name + ":" + engine::vectorText(model->localPosition()));
    }
    const engine::Transform& inHand = engine::need(*this, pistol, "pistol");
    // Plain assignment after the loop, so the pose of the linked pistol replaces that of a rack
    // child named "Pistol". InitInfoWeaponRot does the same for the rotation.
    weaponLocalPos["Pistol"] = inHand.localPosition();
    engine::log().info("Pistol:" + engine::vectorText(inHand.localPosition()));
}

void InputT2::InitInfoWeaponRot() {
    for (const engine::Transform* model : engine::need(*this, weapon, "weapon").children()) {
        // try_emplace leaves an existing entry alone, so the first model of a name wins, as with
        // the positions.
        weaponLocalRotaiton.try_emplace(model->object().name(), model->localRotation());
    }
    weaponLocalRotaiton["Pistol"] = engine::need(*this, pistol, "pistol").localRotation();
}

// An unrecorded name gives a default vector, and BackWeaponRot gives the identity, so a caller
// cannot tell a missing entry from a model that really has that pose.
engine::Vec3 InputT2::BackWeaponPos(const std::string& weaponName) const {
    const auto found = weaponLocalPos.find(weaponName);
    return found == weaponLocalPos.end() ? engine::Vec3{} : found->second;
}

engine::Quat InputT2::BackWeaponRot(const std::string& weaponName) const {
    const auto found = weaponLocalRotaiton.find(weaponName);
    return found == weaponLocalRotaiton.end() ? engine::Quat::identity() : found->second;
}

// --- Frame steps ------------------------------------------------------------------------------

void InputT2::clearRoll() {
    // Pitch and yaw are kept. jumpStep moves along the rig's own up axis, so a roll left in place
    // would push a jump sideways.
    const engine::Vec3 angles = transform().localEulerAngles();
    if (angles.z != 0.0f) transform().setLocalEulerAngles({angles.x, angles.y, 0.0f});
}

// Written every frame, so a change made elsewhere to the collider's enabled state lasts only until
// the next frame step.
void InputT2::holdPistolCollider() {
    const bool privacyShown = engine::need(*this, secretpanelObj, "secretpanelObj").activeSelf();
    engine::need(*this, pistolCol, "pistolCol").setEnabled(!privacyShown);
}

// The rig's own colliders (its character controller, the foot box, whatever hangs under it) always
// touch the sphere at its feet; only ground outside the rig is contact, wherever the scene puts the rig.
void InputT2::PlayerIsGround() {
    for (const engine::Collider* collider : engine::overlapSphere(transform().position(), kContactRadius)) {
        if (isGroundRoot(*collider) && !collider->transform().isChildOf(transform())) ++CheckNumber;
    }
    // Plays the sound once per landing: a frame without contact sets isJumping, the first frame
    // with contact clears it and plays, and later contact frames find it already false. Stepping
    // off a ledge sets it just as a jump does, since the jump button plays no part here.
    if (CheckNumber > 0 && isJumping) {
        isJumping = false;
        engine::need(*this, audioDown, "audioDown").play();
    }
    if (CheckNumber == 0) isJumping = true;
    // The count is a member, so without this reset one frame's contacts would carry into the next
    // and the rig would never count as airborne again.
    CheckNumber = 0;
}

void InputT2::CheckLand() {
    const engine::Vec3 feet = engine::need(*this, cc, "cc").transform().position();
    engine::RayHit hit;
    if (engine::raycast(feet + engine::Vec3{0.0f, kProbeRise, 0.0f}, engine::Vec3::down(), kProbeLength, hit,
                        engine::Layers::mask({"Level"}))) {
        // The distance has no sign: feet 0.1 m above the floor and feet 0.1 m below it both count
        // as grounded.
        isGrounded = engine::distance(hit.point, feet) < kGroundedDistance;
        return;
    }
    // isGrounded keeps its last value on a miss. If cc rides on the rig, feet 3.5 m under the
    // floor take three climbs: only then does the ray, starting 1 m above them, begin above the
    // floor and hit it.
    startRoutine(rescueFromFall(transform().position()));
}

// Climbs out of a fall through the floor, 1 m for each frame that finds no level below.
engine::Routine InputT2::rescueFromFall(engine::Vec3 from) {
    transform().setPosition(from + engine::Vec3{0.0f, kRescueClimb, 0.0f});
    // The controller stays off until the wait for the fixed step is over, then comes back on.
    engine::need(*this, cc, "cc").setEnabled(false);
    engine::Wait step = engine::waitFixedStep();
    co_await step;
    engine::need(*this, cc, "cc").setEnabled(true);
}

// Speed is lowered before the move. In the first frame of a jump, with 0.02 s a frame, 9.5 becomes
// 9.3 and the rig rises 0.186 m, less the 0.06 m sink applied later in that frame.
void InputT2::jumpStep() {
    if (!isJump) return;
    const float dt = engine::time().frameTime();
    JumpVelocity += -kJumpDeceleration * dt;
    engine::need(*this, player, "player").move(transform().up() * (dt * JumpVelocity));
}

void InputT2::holdRightControllerScale() {
    engine::Transform& hand = engine::need(*this, _rightController, "_rightController");
    if (differs(hand.localScale(), engine::Vec3::one())) hand.setLocalScale(engine::Vec3::one());
}

// Looks up the scale by the name of the object in hand, so that object must be named like its rack
// model; under an unrecorded name it keeps whatever scale it has.
void InputT2::restoreWeaponScale() {
    engine::Transform& inHand = engine::need(*this, weaponInHand, "weaponInHand");
    const auto recorded = weaponLoaclScaleDic.find(inHand.object().name());
    if (recorded != weaponLoaclScaleDic.end() && differs(inHand.localScale(), recorded->second)) {
        inHand.setLocalScale(recorded->second);
    }
}

// A zero scale on any axis has no reciprocal: the hand target then keeps its scale.
void InputT2::matchLeftHandScale() {
    engine::Transform& hand = engine::need(*this, IKLHand, "IKLHand");
    const engine::Transform& inHand = engine::need(*this, weaponInHand, "weaponInHand");
    // This one weapon is exempt from the reciprocal and is recognised by object name, so renaming
    // its model would change the hand's scale.
    if (inHand.object().name() == kRotaryGun) {
        hand.setLocalScale(engine::Vec3::one());
        return;
    }
    const engine::Vec3 s = inHand.localScale();
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return;
    // Cancels the weapon's scale axis by axis: a weapon at (2, 2, 0.5) gives the hand (0.5, 0.5,
    // 2), and each pair multiplies to 1.
    hand.setLocalScale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
}

// --- Movement ---------------------------------------------------------------------------------

void InputT2::InputB(const engine::ActionContext&) { InputB(); }

void InputT2::InputB() {
    // isGrounded is the result of the last CheckLand, not the controller's own test, so a press
    // counts only with level floor less than 0.2 m from the feet, and not while the opening holds
    // the screen black.
    if (IsOpaqueBlack() || !isGrounded) return;
    JumpVelocity = kJumpSpeed;
    isJump = true;
    GameTrace::jump();
}

// A zero turn or a zero offset means that part is skipped. The turn is about the box's own
// vertical axis, while the offset follows the world axes however the box is turned.
void InputT2::moveFeetBox(engine::Vec3 offset, float turnDegrees) {
    engine::Transform& feet = engine::need(*this, FeetBox, "FeetBox").transform();
    if (turnDegrees != 0.0f) feet.rotate({0.0f, turnDegrees, 0.0f}, engine::Space::Self);
    if (offset != engine::Vec3{}) feet.translate(offset, engine::Space::World);
}

// These four move by a fixed step for each Started event, independent of frame time: 36 events to
// one side make a full turn, and ten upward raise the box by 1 m.
void InputT2::InputLeftJoyStickL(const engine::ActionContext&) { moveFeetBox({}, -kFeetTurnDegrees); }
void InputT2::InputLeftJoyStickR(const engine::ActionContext&) { moveFeetBox({}, kFeetTurnDegrees); }
void InputT2::InputLeftJoyStickU(const engine::ActionContext&) { moveFeetBox({0.0f, kFeetStep, 0.0f}, 0.0f); }
void InputT2::InputLeftJoyStickD(const engine::ActionContext&) { moveFeetBox({0.0f, -kFeetStep, 0.0f}, 0.0f); }

// The head-position action carries the headset's tracked position.
void InputT2::InputHeadPostion(const engine::ActionContext&) {
    // The context is not used: the position is read from the device at the time of the call, which
    // is why the cancel handler can share this code.
    headPos = engine::input().trackedPose(engine::HandNode::Head).position;
}

void InputT2::CancleHeadPostion(const engine::ActionContext& context) { InputHeadPostion(context); }

void InputT2::InputHeadTrack(const engine::ActionContext& context) {
    value = context.value;
    headIsTrcking = context.value == 1.0f;
}

// --- The sound gate ---------------------------------------------------------------------------

void InputT2::IsOpenAudio() { isOpenAudio = true; }

// Until the gate opens, the volume is forced to zero each frame, so nothing else can raise it for
// longer than that. Once it opens, isChangeAudioVlaue latches and this step does nothing more for
// the life of the rig.
void InputT2::followSoundGate() {
    if (isChangeAudioVlaue) return;
    if (isOpenAudio) {
        // Set before the routine starts, so that the following frames do not start it again.
        isChangeAudioVlaue = true;
        startRoutine(cheackChangeValue());
    } else {
        engine::audio().setMasterVolume(0.0f);
    }
}

// Brings the volume up in two stages: full for the first half second whatever the fade shows, then
// muted for as long as the screen is opaque black, then full for good as far as this gate is
// concerned.
engine::Routine InputT2::cheackChangeValue() {
    engine::audio().setMasterVolume(1.0f);
    engine::Wait hold = engine::waitSeconds(kGateHoldSeconds);
    co_await hold;
    while (IsOpaqueBlack()) {
        engine::audio().setMasterVolume(0.0f);
        // Yields once per turn of the loop; without it the loop would never let the frame finish
        // and the fade could not change.
        engine::Wait next = engine::waitFrame();
        co_await next;
    }
    engine::audio().setMasterVolume(1.0f);
    GameTrace::soundOn();
}

// Measures the squared distance of the fade colour from opaque black. The tolerance is far finer
// than one step of an 8-bit channel: an alpha of 254/255 already gives about 0.000015, well over
// the limit, so the first visible step of the fade ends the black state.
bool InputT2::IsOpaqueBlack() const {
    const Dark& fade = engine::need(*this, dark, "dark");
    const engine::Color c = engine::need(fade, fade.M, "M").material().color;
    const float r = c.r, g = c.g, b = c.b, a = c.a - 1.0f;
    return r * r + g * g + b * b + a * a < kSameEpsilon;
}

// --- Bindings that do nothing -----------------------------------------------------------------

void InputT2::CanceledA(const engine::ActionContext&) {}
// bindInputs takes the address of these handlers, so they need a body even though they have no
// effect.
void InputT2::InputLeftGrip(const engine::ActionContext&) {}
void InputT2::CanceledLeftGrip(const engine::ActionContext&) {}
void InputT2::InputRightGrip(const engine::ActionContext&) {}
