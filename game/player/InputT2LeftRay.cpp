// The player controller's left-hand ray and screen taps: the hover ray of the held left trigger,
// the menu ray, the release that fires world buttons, takes pickups and types keypad keys, and the
// taps on lockers, pickups, keys and specimen tanks near the player.

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/RayInteractor.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ItemData.h"
#include "game/framework/MSGManager.h"
#include "game/framework/Medicine.h"
#include "game/level/Trigger.h"
#include "game/player/Ammo.h"
#include "game/player/InputT2.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/UIEventBase.h"
#include "game/ui/UiFunc.h"
#include "game/ui/UnLockerTipsPanel.h"

namespace {

// Lets the left hand point at things and act on them when the trigger is let go. The press enables
// the ray, the hover step refills hitInfos each held frame and remembers what it rested on in
// click, Choose, check, LinkObj and item, and the release acts on a remembered button or pickup
// only if the last hover still hit it. Menu elements are found by a second ray into CheackUIInfo.
// Screen taps skip the hover and act at once on their own hits, limited by distance from the rig.
constexpr float kHoverReach = 4.0f;     // metres from the left controller
constexpr float kMenuRayReach = 100.0f;
constexpr float kTapRayReach = 100.0f;
constexpr float kTapReach = 4.0f;       // metres from the rig to what a tap acts on
constexpr float kItemInfoDelay = 0.5f;  // seconds of rest on pickups before their panel shows
const engine::Color kLinkHighlight{110.0f / 255.0f, 153.0f / 255.0f, 246.0f / 255.0f, 51.0f / 255.0f};

// The mask is inverted, so the hover ray hits every layer except this one.
unsigned hoverLayers() { return ~engine::Layers::mask({"Ignore Raycast"}); }

engine::Material& meshMaterial(const engine::Component& owner, const engine::SceneObject& object) {
    return engine::need(owner, object.getComponent<engine::MeshRenderer>(), "a world button's MeshRenderer").material();
}

// What the item panel says of one label, or nothing for a label of another name.
std::optional<std::string> itemLabel(const std::string& label, const Item& item, const Weapon* weapon) {
    // An empty text and no text differ: ammunition and medicine get empty weapon figures, which
    // blank those labels, while a label of an unknown name gives nothing and keeps its text.
    if (label == "Name") return item.Name;
    if (label == "Introduce") return item.Introduce;
    const auto figure = [weapon](const char* title, float value) {
        return weapon ? std::string(title) + ": " + engine::numberText(value) : std::string();
    };
    // The null test is needed here as well as inside the lambda, because the argument is evaluated
    // before the lambda runs.
    if (label == "Frequency") return figure("Frequency", weapon ? weapon->Frequency : 0.0f);
    if (label == "Damage") return figure("Damage", weapon ? static_cast<float>(weapon->Damage) : 0.0f);
    if (label == "Force") return figure("Force", weapon ? weapon->Force : 0.0f);
    if (label == "Range") return figure("Range", weapon ? weapon->Range : 0.0f);
    return std::nullopt;
}

}  // namespace

// Hit lists are kept beyond the cast that filled them, so a collider may be gone by the time it is
// read. Check this before using colliderRef.
bool InputT2::alive(const engine::RayHit& hit) { return hit.colliderRef.get() != nullptr; }

// --- The press ------------------------------------------------------------------------------

void InputT2::InputLeftTrigger(const engine::ActionContext&) {
    isPressL = true;
    // A black screen blocks the press unless the video or the secret panel is what is showing.
    // isPressL is already set by then.
    if (IsOpaqueBlack() && !engine::need(*this, video, "video").activeSelf() &&
        !engine::need(*this, secretpanelObj, "secretpanelObj").activeSelf()) {
        engine::log().info("无法执行按下操作");
        return;
    }
    IsPic = true;
    engine::need(*this, IKLHandS, "IKLHandS").isBack = true;
    engine::need(*this, IKRHandS, "IKRHandS").isBack = true;
    engine::log().info("按下左手扳机");
    engine::need(*this, xrRayLeft, "xrRayLeft").setEnabled(true);
    // Allows one purchase attempt at the release. InputX clears it, so healing while the trigger
    // is held does not also buy.
    canbuy = true;
    engine::Event<>& skip = MSGManager::Instance().Stop;
    if (!skip.empty()) skip.raise();
}

// --- The hover ray, every frame the left trigger is held ---------------------------------------

void InputT2::leftHoverRay() {
    const engine::Transform& hand = engine::need(*this, leftController, "leftController");
    // Replaces the whole list each held frame and takes every collider within reach, not just the
    // nearest. Where several hits compete for one remembered slot, the last in the list wins.
    hitInfos = engine::raycastAll(hand.position(), engine::normalized(hand.forward()), kHoverReach, hoverLayers());
    for (const engine::RayHit& hit : hitInfos) hoverOn(hit);
}

void InputT2::hoverOn(const engine::RayHit& hit) {
    engine::Collider& collider = *hit.collider;
    engine::SceneObject& struck = collider.object();
    // Puts the previously touched menu element back to normal size before click can move to
    // another.
    if (engine::Transform* last = click.get(); last && last->object().hasTag("UI")) {
        last->setLocalScale(engine::Vec3::one());
    }
    // While the unlock tip is open, menu elements behind it cannot become the chosen one.
    if (struck.hasTag("UI") && !engine::need(*this, Unlocker, "Unlocker").activeSelf()) click = struck.transform();
    if (struck.hasTag("Check")) chooseWorldButton(struck);
    if (struck.hasTag("newCheck")) {
        meshMaterial(*this, struck).color = kLinkHighlight;
        check = struck.name();
        // Links share check with the world buttons but are kept in LinkObj, not Choose, so the
        // release does not run a UiFunc for them.
        LinkObj = struck;
    }
    if (struck.hasTag("Weapon")) restOnPickup(collider);
    if (struck.hasTag("Locker")) MSGManager::Instance().Locker.raise(&collider);
    // A keypad key is only remembered here; the release types it, so holding the ray on it does
    // not repeat it.
    if (struck.hasTag("PassWord")) item = collider;
}

void InputT2::chooseWorldButton(engine::SceneObject& button) {
    // The old button is reset before the new one is lit. When both are the same object, this order
    // leaves it lit.
    if (const engine::SceneObject* before = Choose.get()) meshMaterial(*this, *before).color = low;
    meshMaterial(*this, button).color = hight;
    Choose = button;
    check = button.name();
}

void InputT2::restOnPickup(engine::Collider& pickup) {
    ItemData::SetPlayerPoint(transform());
    itemTime += engine::time().frameTime();
    engine::SceneObject& panel = engine::need(*this, itemInfo, "itemInfo");
    // The test is strict: with frames of 0.125 s, four add up to exactly 0.5 and the fifth opens
    // the panel. The time is added per pickup hit, so two pickups under the ray count double.
    if (itemTime > kItemInfoDelay) {
        panel.setActive(true);
        itemTime = 0.0f;
    }
    // The labels are refreshed on every hover step, so the panel already has its text when it
    // opens.
    fillItemLabels(pickup.object());
    item = pickup;
}

// The labels shown under the item panel, by their names, from the pickup's weapon, ammunition or
// medicine numbers; a pickup with none of them leaves the labels alone.
void InputT2::fillItemLabels(const engine::SceneObject& pickup) const {
    // The weapon is looked for first and kept apart from numbers. For ammunition or medicine
    // firearm stays null, and itemLabel uses that to blank the weapon figures.
    const Weapon* firearm = pickup.getComponent<Weapon>();
    const Item* numbers = firearm;
    if (!numbers) numbers = pickup.getComponent<Ammo>();
    if (!numbers) numbers = pickup.getComponent<Medicine>();
    if (!numbers) return;
    for (engine::RichTextLabel* label :
         engine::need(*this, itemInfo, "itemInfo").getComponentsInChildren<engine::RichTextLabel>()) {
        if (const std::optional<std::string> text = itemLabel(label->object().name(), *numbers, firearm)) {
            label->text = *text;
        }
    }
}

// --- The menu ray, from the ray interactor ------------------------------------------------------

std::vector<engine::RayHit> InputT2::menuRayHits() const {
    const engine::Transform& ray = engine::need(*this, xrRayLeft, "xrRayLeft").transform();
    // Casts from the ray interactor, not the controller, and sees only the POST layer, so scenery
    // neither blocks it nor shows up in the list.
    return engine::raycastAll(ray.position(), ray.forward(), kMenuRayReach, engine::Layers::mask({"POST"}));
}

void InputT2::menuRayEnter() {
    for (const engine::RayHit& hit : menuRayHits()) {
        const UIEventBase* element = hit.collider->object().getComponent<UIEventBase>();
        if (element && element->UiEnterAction) element->UiEnterAction();
    }
}

// --- The release --------------------------------------------------------------------------------

void InputT2::CanceledLeftTrigger(const engine::ActionContext&) {
    isPressL = false;
    CheackUIInfo = menuRayHits();
    // One release confirms a purchase once: over the unlock tip's buttons the purchase step is left out.
    const bool tipAnswered = pressTipButtons();
    if (engine::need(*this, xrRayLeft, "xrRayLeft").enabled()) {
        // Cast again because answering the tip may have changed which menu elements are there.
        CheackUIInfo = menuRayHits();
        for (const engine::RayHit& hit : CheackUIInfo) {
            if (!alive(hit)) continue;
            const UIEventBase* element = hit.colliderRef->object().getComponent<UIEventBase>();
            if (element && element->UiExitAction) element->UiExitAction();
        }
    }
    IsPic = false;
    // The ray is switched off one frame later by a routine, so it stays enabled for the rest of
    // this release.
    startRoutine(DisableLRay());
    if (canbuy && !tipAnswered) BuyItem();
    // Choose remembers the last button touched, even after the ray has moved on. Checkhit makes
    // sure it was still under the ray in the last hover frame.
    if (engine::SceneObject* chosen = Choose.get(); chosen && chosen->hasTag("Check") && Checkhit()) {
        playClick();
        engine::invokeAll(engine::need(*this, chosen->getComponent<UiFunc>(), "the world button's UiFunc").func);
    }
    if (const engine::SceneObject* chosen = Choose.get()) meshMaterial(*this, *chosen).color = low;
    if (const engine::SceneObject* linked = LinkObj.get()) meshMaterial(*this, *linked).color = {0.0f, 0.0f, 0.0f, 0.0f};
    // item is not cleared at the release, so an old pickup may still be remembered. The name test
    // against the last hover hits keeps it from being taken from afar.
    if (engine::Collider* picked = item.get(); picked && Checkhit(picked->object().name())) {
        MSGManager::Instance().GetGun.raise(picked);
        if (picked->object().hasTag("PassWord")) typeKey(picked->object());
    }
    // The choice is cleared only now, because the purchase, the button call and the colour reset
    // above all read it.
    Choose.reset();
    check.clear();
    engine::need(*this, itemInfo, "itemInfo").setActive(false);
    engine::need(*this, IKLHandS, "IKLHandS").isBack = false;
    engine::need(*this, IKRHandS, "IKRHandS").isBack = false;
}

// The tip's buttons are colliders named like them, right under the tip.
bool InputT2::pressTipButtons() {
    bool answered = false;
    for (const engine::RayHit& hit : CheackUIInfo) {
        if (!alive(hit)) continue;
        // A collider at the root of the scene has no parent and so cannot be a tip button.
        const engine::Transform* parent = hit.colliderRef->transform().parent();
        UnLockerTipsPanel* tip = parent ? parent->object().getComponent<UnLockerTipsPanel>() : nullptr;
        if (!tip) continue;
        const std::string& name = hit.colliderRef->object().name();
        if (name == "btnCancel") {
            tip->ExitTriggerEvent();
            // Tells the release to leave out BuyItem, so cancelling the tip does not lead into a
            // purchase.
            answered = true;
        } else if (name == "btnConfrim") {
            tip->ExitTriggerEvent2();
            answered = true;
        }
    }
    return answered;
}

engine::Routine InputT2::DisableLRay() {
    engine::Wait next = engine::waitFrame();
    co_await next;
    engine::need(*this, xrRayLeft, "xrRayLeft").setEnabled(false);
}

void InputT2::typeKey(const engine::SceneObject& key) {
    // Any key not named "Clean" sends its object name as the typed character: a key named 7 raises
    // passward with "7". Renaming a key object changes what it types.
    if (key.name() == "Clean") {
        MSGManager::Instance().Clean.raise();
    } else {
        MSGManager::Instance().passward.raise(key.name());
    }
    playClick();
}

void InputT2::playClick() { engine::need(*this, au, "au").playOneShot(engine::need(*this, clip, "clip")); }

bool InputT2::Checkhit() const {
    const engine::SceneObject* chosen = Choose.get();
    for (const engine::RayHit& hit : hitInfos) {
        if (!alive(hit)) continue;
        const std::string& name = hit.colliderRef->object().name();
        // Hits are matched by name, not by object, so two objects with the same name count as one
        // here.
        if (name == check || (chosen && name == chosen->name())) return true;
    }
    return false;
}

bool InputT2::Checkhit(const std::string& name) const {
    for (const engine::RayHit& hit : hitInfos) {
        if (alive(hit) && hit.colliderRef->object().name() == name) return true;
    }
    return false;
}

bool InputT2::Checkhit2(const std::string& name) const {
    // Searches the menu or tap hits, unlike the two Checkhit forms, which search the hover hits.
    for (const engine::RayHit& hit : CheackUIInfo) {
        if (alive(hit) && hit.colliderRef->object().name() == name) return true;
    }
    return false;
}

// --- Screen taps --------------------------------------------------------------------------------

// A touch that lands on a control (the touch panel, a menu) belongs to that control.
void InputT2::screenTaps() {
    const engine::InputSystem& in = engine::input();
    for (size_t i = 0; i < in.touchCount(); ++i) {
        const engine::Touch touch = in.touch(i);
        // Only the first frame of a touch counts, so a resting or dragging finger acts once.
        if (touch.phase != engine::TouchPhase::Began) continue;
        if (engine::eventSystem().isPointerOverUI(touch.fingerId)) continue;
        // The bool is never read; it only selects the screen-point overload.
        CanceledLeftTrigger({touch.position.x, touch.position.y, 0.0f}, false);
    }
}

void InputT2::CanceledLeftTrigger(engine::Vec3 screenPoint, bool) {
    const engine::Ray ray =
        engine::need(*this, engine::Camera::main(), "the main camera").screenPointToRay({screenPoint.x, screenPoint.y});
    CheackUIInfo = engine::raycastAll(ray.origin, ray.direction, kTapRayReach,
                                      engine::Layers::mask({"POST", "Default", "Weapon"}));
    const engine::Vec3 rig = transform().position();
    for (const engine::RayHit& hit : CheackUIInfo) {
        if (!alive(hit)) continue;
        engine::Collider& tapped = *hit.colliderRef;
        const engine::SceneObject& struck = tapped.object();
        // The ray is 100 m long, but the object must be within 4 m of the rig, measured to its
        // position and not to the point hit. An object that is too far is skipped, and nearer ones
        // later in the list still count.
        if (engine::distance(rig, struck.transform().position()) > kTapReach) continue;
        if (struck.hasTag("Locker")) MSGManager::Instance().Locker.raise(&tapped);
        // Raised for each near hit whatever its tag, so listeners also receive lockers and keypad
        // keys.
        MSGManager::Instance().GetGun.raise(&tapped);
        // Only a handle with a tank behind it opens one.
        if (Trigger* tank = struck.hasTag("Boss") ? struck.getComponent<Trigger>() : nullptr) tank->ReleaseBoss();
        if (struck.hasTag("PassWord")) typeKey(struck);
    }
}
