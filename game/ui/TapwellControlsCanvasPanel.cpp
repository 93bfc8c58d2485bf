/*
 * Turns touches into calls on the player controller and state requests to the weapon in hand.
 * onStarted() attaches the listeners: fire, run and the trailer image work through pointer events,
 * the other buttons through clicks. FirePress() may return early without pulling the trigger, yet
 * FireRelease() still cancels it, so a release needs no record of what its press did. SetRunning()
 * leaves isPressRunBtn behind, and onFrameStep() reads it with the stick to pace the weapon's idle
 * animation. The map object's active flag is shared too: while it is set, the bag and settings
 * buttons do nothing.
 */
#include "game/ui/TapwellControlsCanvasPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/framework/MSGManager.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/UIMgr.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/IChangeIdleSpeed.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/IFireType.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

// Serves both as the object name that marks a grenade and as the preferences key of its stock, so
// the two must stay the same word.
constexpr const char* kGrenade = "Grenade";
// Must match the state's name in the hand animators, or a reload would go unnoticed and fire
// presses would pass during it.
constexpr const char* kReloadState = "ReLoadAmmunition";
// With the clamp to 1 to 2 below, only axis lengths between about 0.033 and 0.067 give speeds in
// between.
constexpr float kIdleSpeedPerAxisLength = 30.0f;
constexpr float kSlowestRunIdle = 1.0f;
constexpr float kFastestRunIdle = 2.0f;
constexpr float kWalkIdle = 1.0f;
constexpr float kMapHeldTimeScale = 0.01f;  // at or below it a menu holds the world

bool isGrenade(const engine::Transform& weapon) { return weapon.object().name() == kGrenade; }

int grenadesInStock() { return engine::preferences().getInt(kGrenade); }

// A weapon with a "Muzzle" whose clip is empty.
bool clipEmpty(const engine::Transform& weapon) {
    // A weapon without a "Muzzle", or whose muzzle carries no WeaponAttack, counts as not empty,
    // so a weapon that uses no clip is not blocked. With a core, 1 round left gives false and 0
    // gives true.
    const engine::Transform* muzzle = weapon.findChild("Muzzle");
    const WeaponAttack* core = muzzle ? muzzle->object().getComponent<WeaponAttack>() : nullptr;
    return core && core->currentAmmo <= 0;
}

void clickSound() { MusicMgr::instance().PlaySound("Source/Botton", false); }

}  // namespace

// The static CrossHair is not registered here; it gets its value from the registered crossHair
// when the panel starts.
void TapwellControlsCanvasPanel::describe(engine::ClassBuilder& b) {
    b.field("btnFire", &TapwellControlsCanvasPanel::btnFire);
    b.field("btnReLoad", &TapwellControlsCanvasPanel::btnReLoad);
    b.field("imgPasssVideo", &TapwellControlsCanvasPanel::imgPasssVideo);
    b.field("video", &TapwellControlsCanvasPanel::video);
    b.field("btnBag", &TapwellControlsCanvasPanel::btnBag);
    b.field("btnSetting", &TapwellControlsCanvasPanel::btnSetting);
    b.field("btnJump", &TapwellControlsCanvasPanel::btnJump);
    b.field("imgRun", &TapwellControlsCanvasPanel::imgRun);
    b.field("btnMap", &TapwellControlsCanvasPanel::btnMap);
    b.field("MapObj", &TapwellControlsCanvasPanel::MapObj);
    b.field("joystick", &TapwellControlsCanvasPanel::joystick);
    b.field("inputt2", &TapwellControlsCanvasPanel::inputt2);
    b.field("btnPassVideo", &TapwellControlsCanvasPanel::btnPassVideo);
    b.field("crossHair", &TapwellControlsCanvasPanel::crossHair);
    b.field("isPressRunBtn", &TapwellControlsCanvasPanel::isPressRunBtn);
}

// --- Start --------------------------------------------------------------------------------------

void TapwellControlsCanvasPanel::onStarted() {
    wirePointerEvents();
    wireClicks();
    // Until this line runs, ShowCrossHair() finds no mark and does nothing. If several panels
    // start, the last one's crosshair is the one published.
    CrossHair = crossHair;
}

void TapwellControlsCanvasPanel::wirePointerEvents() {
    using engine::PointerEventType;
    const engine::Ref<TapwellControlsCanvasPanel> self = *this;
    // The listener holds its own copy of `action`, because the parameter is gone once this helper
    // returns while the listener stays registered. The event data is dropped, as none of these
    // actions depends on the pointer's position or kind.
    const auto on = [](const auto& control, PointerEventType type, std::function<void()> action) {
        UIMgr::instance().AddUiEventListener(control.object(), type,
                                             [action](const engine::PointerEventData&) { action(); });
    };
    engine::Button& fire = engine::need(*this, btnFire, "btnFire");
    on(fire, PointerEventType::Down, [self] { self->FirePress(); });
    // Taken, so that sliding off the button goes no further; the hold lasts until the finger lifts.
    on(fire, PointerEventType::Exit, [] {});
    // This is the only event that ends a fire press.
    on(fire, PointerEventType::Up, [self] { self->FireRelease(); });
    on(engine::need(*this, imgPasssVideo, "imgPasssVideo"), PointerEventType::Click, [self] { self->SkipTrailer(); });
    engine::UIImage& run = engine::need(*this, imgRun, "imgRun");
    on(run, PointerEventType::Down, [self] { self->SetRunning(true); });
    on(run, PointerEventType::Up, [self] { self->SetRunning(false); });
    // Unlike fire, running also ends when the finger slides off. An Exit followed by an Up calls
    // SetRunning(false) twice, which is harmless because it only sets the same values again.
    on(run, PointerEventType::Exit, [self] { self->SetRunning(false); });
}

// Every button plays the click sound before it acts.
void TapwellControlsCanvasPanel::wireClicks() {
    const engine::Ref<TapwellControlsCanvasPanel> self = *this;
    // Takes the action as a member pointer so that the sound and the call are written once for all
    // six buttons. The sound therefore plays even when the action then declines, such as OpenBag()
    // while the map is shown.
    const auto onClick = [self](engine::Button& button, void (TapwellControlsCanvasPanel::*action)()) {
        button.addClickListener([self, action] {
            clickSound();
            (self.checked().*action)();
        });
    };
    onClick(engine::need(*this, btnReLoad, "btnReLoad"), &TapwellControlsCanvasPanel::Reload);
    onClick(engine::need(*this, btnBag, "btnBag"), &TapwellControlsCanvasPanel::OpenBag);
    onClick(engine::need(*this, btnPassVideo, "btnPassVideo"), &TapwellControlsCanvasPanel::SkipTrailer);
    onClick(engine::need(*this, btnSetting, "btnSetting"), &TapwellControlsCanvasPanel::OpenSettings);
    onClick(engine::need(*this, btnJump, "btnJump"), &TapwellControlsCanvasPanel::Jump);
    onClick(engine::need(*this, btnMap, "btnMap"), &TapwellControlsCanvasPanel::ToggleMap);
}

// --- Fire ---------------------------------------------------------------------------------------

bool TapwellControlsCanvasPanel::showsReload(const engine::Animator& hand, const IChangeState& states) {
    // Looks only at the animator layer that the weapon's own state machine names; a reload state
    // on another layer does not count.
    return hand.currentState(states.LayerIndex()).isName(kReloadState);
}

// Checks everything that can refuse the shot before it changes anything, so a refused press leaves
// the flags, the trigger and the weapon's state untouched. The refusals are an empty clip, a
// reload showing on either hand, and a grenade with no stock.
void TapwellControlsCanvasPanel::FirePress() {
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    const engine::Transform& weapon = engine::need(*this, player.weaponInHand, "weaponInHand");
    // Grenades skip the clip test because their supply is the stock in the preferences, tested
    // further down.
    if (!isGrenade(weapon) && clipEmpty(weapon)) return;
    IChangeState& states = engine::need(*this, IChangeState::FindOn(weapon.object()), "the weapon's IChangeState");
    if (showsReload(engine::need(*this, player.rightAni, "rightAni"), states) ||
        showsReload(engine::need(*this, player.LeftAni, "LeftAni"), states)) {
        return;
    }
    switch (states.WeaponType()) {
        case E_WeaponType::ColdWeapon:
            // A cold weapon only changes state here; InputRightTrigger() is not called for it.
            states.ChangeState(E_State::Fire);
            return;
        case E_WeaponType::ThrermalWeapon:
            if (isGrenade(weapon)) {
                if (grenadesInStock() <= 0) return;
                // Both flags are set before InputRightTrigger() runs, so the controller already
                // sees a grenade throw when it handles the trigger.
                player.isThrowGrenade = true;
                player.isShowDrow = true;  // the aim arc is wanted
            }
            player.InputRightTrigger();
            // A grenade is only readied on the press; its Fire state is requested by
            // FireRelease(). Any other weapon of this type goes to Fire at once.
            states.ChangeState(isGrenade(weapon) ? E_State::IdlePrepare : E_State::Fire);
            return;
    }
}

// The trigger is released whatever the hands show: a release left out during a reload would keep
// a continuous weapon firing after it. Only the state requests wait for the reload to end.
void TapwellControlsCanvasPanel::FireRelease() {
    engine::log().info("抬起开火");
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    // Read without need(), so that a missing weapon, state machine or animator cannot end the step
    // before the trigger is released.
    const engine::Transform* weapon = player.weaponInHand.get();
    IChangeState* states = weapon ? IChangeState::FindOn(weapon->object()) : nullptr;
    const engine::Animator* rightHand = player.rightAni.get();
    // Worked out once before the trigger is released and used for both requests, so the throw and
    // the return to rest go by the same reading of the hand.
    const bool askStates = states && rightHand && !showsReload(*rightHand, *states);
    // With 1 grenade in stock the throw is requested; with 0 it is not, matching the press, which
    // refused for the same reason.
    if (askStates && isGrenade(*weapon) && grenadesInStock() > 0) states->ChangeState(E_State::Fire);  // the throw
    player.CanceledRightTrigger();
    // The links the state requests need; a missing one ends the step here, the trigger released.
    engine::need(*this, weapon, "weaponInHand");
    engine::need(*this, states, "the weapon's IChangeState");
    engine::need(*this, rightHand, "rightAni");
    // For a grenade, rest() finds no fire type and returns, so the throw requested above is not
    // replaced by an idle state.
    if (askStates) rest(*weapon, *states);
}

void TapwellControlsCanvasPanel::rest(const engine::Transform& weapon, IChangeState& states) {
    // Settled before the fire type is looked up, since a cold weapon goes back to Idle whether or
    // not it has one.
    if (states.WeaponType() == E_WeaponType::ColdWeapon) {
        states.ChangeState(E_State::Idle);
        return;
    }
    // The grenade and the taser have no fire type, and nothing to return to.
    const IFireType* fireType = IFireType::FindOn(weapon.object());
    if (states.WeaponType() != E_WeaponType::ThrermalWeapon || !fireType) return;
    // A RunningShot weapon returns to IdlePrepare, any other fire type to Idle.
    states.ChangeState(fireType->FireType() == E_FireType::RunningShot ? E_State::IdlePrepare : E_State::Idle);
}

// --- Running and the idle animation -------------------------------------------------------------

void TapwellControlsCanvasPanel::SetRunning(bool running) {
    engine::OnScreenJoystick& stick = engine::need(*this, joystick, "joystick");
    const float speed = running ? kRunAxisSpeed : kWalkAxisSpeed;
    // Both axes get the same speed, 3.0 running or 1.3 walking; setting only one would skew the
    // direction of movement.
    stick.xAxis.speed = speed;
    stick.yAxis.speed = speed;
    // Read by onFrameStep(), which picks the idle speed from it in later frames.
    isPressRunBtn = running;
}

// Walking gives 1 whatever the stick does. With run held, an axis length of 0.05 gives 30 * 0.05 =
// 1.5, a length of 0.02 gives 0.6 and is raised to 1, and a length of 1 gives 30 and is cut to 2.
std::optional<float> TapwellControlsCanvasPanel::IdleSpeed(engine::Vec2 axisValues, bool runHeld) {
    if (!runHeld) return kWalkIdle;
    // An exact comparison with zero: the smallest deflection already counts as movement and gets
    // at least the slowest run speed.
    if (axisValues.x == 0.0f && axisValues.y == 0.0f) return std::nullopt;
    const float m = kIdleSpeedPerAxisLength * std::sqrt(axisValues.x * axisValues.x + axisValues.y * axisValues.y);
    return std::clamp(m, kSlowestRunIdle, kFastestRunIdle);
}

void TapwellControlsCanvasPanel::onFrameStep() {
    const std::optional<float> speed =
        IdleSpeed(engine::need(*this, joystick, "joystick").axisValues(), isPressRunBtn);
    // With run held and the stick at rest nothing is sent, and the player and weapon links are not
    // even looked up in that frame.
    if (!speed) return;
    const InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    const engine::Transform& weapon = engine::need(*this, player.weaponInHand, "weaponInHand");
    // Only weapons with an idle animation to pace have the interface.
    if (IChangeIdleSpeed* idle = IChangeIdleSpeed::FindOn(weapon.object())) idle->ChangeIdleSpeed(*speed);
}

// --- The other buttons --------------------------------------------------------------------------

void TapwellControlsCanvasPanel::SkipTrailer() {
    engine::Event<>& stop = MSGManager::Instance().Stop;
    // The listeners are tested first, so the video link is needed only when something would answer
    // the event. Both trailer controls end here, and a click while no video plays has no effect.
    if (stop.empty() || !engine::need(*this, video, "video").isPlaying()) return;
    stop.raise();
}

// Reads the same flag that ToggleMap() flips, so the bag and settings buttons follow the map at
// once.
bool TapwellControlsCanvasPanel::mapShown() const { return engine::need(*this, MapObj, "MapObj").activeSelf(); }

void TapwellControlsCanvasPanel::ToggleMap() {
    // The map can be neither opened nor closed while the world is held: a scale of exactly 0.01 is
    // refused, a scale of 1 passes. Toggling does not alter the time scale itself.
    if (engine::time().scale() <= kMapHeldTimeScale) return;
    engine::SceneObject& map = engine::need(*this, MapObj, "MapObj");
    map.setActive(!map.activeSelf());
}

void TapwellControlsCanvasPanel::OpenBag() {
    // The map has to be closed first; the button does not close it.
    if (mapShown()) return;
    engine::need(*this, engine::need(*this, inputt2, "inputt2").instance, "inputt2.instance").CanceledRightGrip();
}

void TapwellControlsCanvasPanel::OpenSettings() {
    if (mapShown()) return;
    engine::need(*this, engine::need(*this, inputt2, "inputt2").instance, "inputt2.instance").InputY();
}

void TapwellControlsCanvasPanel::Jump() {
    // Has no map test, so the player can jump with the map shown.
    engine::need(*this, engine::need(*this, inputt2, "inputt2").instance, "inputt2.instance").InputB();
}

void TapwellControlsCanvasPanel::Reload() { engine::need(*this, inputt2, "inputt2").Reload(); }

void TapwellControlsCanvasPanel::ShowCrossHair(bool shown) {
    // Static and tolerant of an empty link, so callers need neither a panel nor a check of their
    // own.
    if (engine::UIImage* mark = CrossHair.get()) mark->object().setActive(shown);
}
