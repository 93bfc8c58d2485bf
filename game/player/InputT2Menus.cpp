// The player controller's world menus and the shop: the map, the settings panel and the weapon
// menu with the world's time scale, the purchase of the left-hand ray, medicine, the enemy hint,
// the locker sounds and the door keypad.

#include <algorithm>
#include <climits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/RayInteractor.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Utf8.h"
#include "game/enemies/HPController.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/framework/GameManager.h"
#include "game/level/Enter.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/MedicineUI.h"
#include "game/ui/PopUpPlacement.h"
#include "game/ui/PropBasePanel.h"
#include "game/ui/Shop.h"
#include "game/ui/UnLockerTipsPanel.h"
#include "game/ui/language/HintInfoPanel.h"

namespace {

constexpr float kMenuTimeScale = 0.01f;  // the world crawls while a world menu is open
constexpr float kMedicineRayReach = 50.0f;
constexpr float kHintReach = 8.0f;
constexpr float kHintAimSeconds = 5.0f;
constexpr const char* kMedicine = "Medicine";

float timeScaleFor(bool shown) { return shown ? kMenuTimeScale : 1.0f; }

}  // namespace

// --- The purchase of the left-hand ray ----------------------------------------------------------

void InputT2::BuyItem() {
    if (!isOpenUI) return;
    engine::SceneObject& menu = engine::need(*this, UIWeapon, "UIWeapon").object();
    if (menu.activeSelf()) {
        if (const engine::SceneObject* slot = slotUnderRay(); slot && Shop::OpensTip(slot->name())) {
            SelectWeapon = slot->name();
            UnLockerTipsPanel::Open(*this, *this);
        }
    }
    if (!Checkhit()) return;
    engine::SceneObject& tip = engine::need(*this, Unlocker, "Unlocker");
    if (check == "Confirm") {
        playClick();
        tip.setActive(false);
        if (Shop::Buy(SelectWeapon)) {
            menu.setActive(true);
        } else {
            engine::need(*this, notPoint, "notPoint").setActive(true);
        }
    } else if (check == "Cancel") {
        tip.setActive(false);
        playClick();
        menu.setActive(true);
    } else if (check == "notConfirm") {
        playClick();
        engine::need(*this, notPoint, "notPoint").setActive(false);
        tip.setActive(false);
        PopUpPlacement::PlaceBeforeCamera(*this, menu.transform());
        menu.setActive(true);
    }
}

// The last slot of the menu the hover ray rested on in the last held frame.
const engine::SceneObject* InputT2::slotUnderRay() const {
    const engine::SceneObject* slot = nullptr;
    for (const engine::RayHit& hit : hitInfos) {
        if (!alive(hit)) continue;
        const engine::SceneObject& struck = hit.colliderRef->object();
        if (struck.hasTag("UI") && struck.getComponent<PropBasePanel>()) slot = &struck;
    }
    return slot;
}

void InputT2::ActiveUI() {
    PopUpPlacement::PlaceBeforeCamera(*this, engine::need(*this, Unlocker, "Unlocker").transform());
    engine::need(*this, UIWeapon, "UIWeapon").object().setActive(false);
}

// --- The map, the settings and the weapon menu -------------------------------------------------

void InputT2::InputA(const engine::ActionContext&) {
    if (IsOpaqueBlack() || Enter::isOverGame || isOpenUI || engine::need(*this, SETTING, "SETTING").activeSelf()) return;
    toggleMap();
}

void InputT2::toggleMap() {
    engine::SceneObject& map = engine::need(*this, Map, "Map");
    map.transform().setParent(nullptr, true);
    map.setActive(!map.activeSelf());
    engine::time().setScale(timeScaleFor(map.activeSelf()));
    PopUpPlacement::PlaceBeforeCamera(*this, map.transform());
}

bool InputT2::menuOrPanelBlocksSettings() const {
    return Enter::isOverGame || IsOpaqueBlack() || engine::need(*this, helpPanel, "helpPanel").activeSelf() ||
           isOpenUI || engine::need(*this, Map, "Map").activeSelf();
}

void InputT2::InputY(const engine::ActionContext&) {
    if (!menuOrPanelBlocksSettings()) toggleSettings(true);
}

// The touch panel's settings button leaves the panel where it was.
void InputT2::InputY() {
    if (!menuOrPanelBlocksSettings()) toggleSettings(false);
}

void InputT2::toggleSettings(bool placed) {
    engine::SceneObject& panel = engine::need(*this, SETTING, "SETTING");
    panel.transform().setParent(nullptr, true);
    panel.setActive(!panel.activeSelf());
    engine::time().setScale(timeScaleFor(panel.activeSelf()));
    if (placed) PopUpPlacement::PlaceBeforeCamera(*this, panel.transform());
}

// M and O answer only as development keys: on the desktop M is also the map button.
void InputT2::keyboardKeys() {
    if (isOpenUI) return;
    if (DevelopmentKeys::keyDown(engine::Key::M)) toggleMap();
    if (DevelopmentKeys::keyDown(engine::Key::O)) {
        engine::SceneObject& panel = engine::need(*this, SETTING, "SETTING");
        panel.setActive(!panel.activeSelf());
        engine::time().setScale(engine::time().scale() != 1.0f ? 1.0f : 0.0f);
    }
}

void InputT2::CanceledRightGrip(const engine::ActionContext&) { toggleWeaponMenu(kMenuTimeScale); }

// The touch panel's bag button stops the world while the menu is open.
void InputT2::CanceledRightGrip() { toggleWeaponMenu(0.0f); }

void InputT2::toggleWeaponMenu(float openTimeScale) {
    if (Enter::isOverGame || IsOpaqueBlack()) return;
    engine::Transform& menu = engine::need(*this, UIWeapon, "UIWeapon");
    if (!isEnd && !engine::need(*this, Map, "Map").activeSelf() && !engine::need(*this, SETTING, "SETTING").activeSelf()) {
        if (isOpenUI) {
            engine::need(*this, Unlocker, "Unlocker").setActive(false);
            menu.object().setActive(false);
            isOpenUI = false;
            engine::time().setScale(1.0f);
        } else {
            PopUpPlacement::PlaceBeforeCamera(*this, menu);
            menu.object().setActive(true);
            isOpenUI = true;
            engine::time().setScale(openTimeScale);
        }
    }
    if (!isThrow && !isMelee && !isOpenUI) isEnd = engine::need(*this, attack, "attack").isThrowing;
}

// --- Medicine -----------------------------------------------------------------------------------

// One heal a press: with the ray on a medicine slot, that slot's own; else, with the menu open,
// one unit of the medicine chosen in it.
void InputT2::InputX(const engine::ActionContext&) {
    if (Enter::isOverGame || IsOpaqueBlack()) return;
    engine::log().info("按下X键");
    MedicineUI* slot = medicineSlotUnderRay();
    if (!slot) healSelected();
    canbuy = false;
    if (slot) slot->RecoverHp();
    showHealth();
}

MedicineUI* InputT2::medicineSlotUnderRay() const {
    const engine::Transform& ray = engine::need(*this, xrRayLeft, "xrRayLeft").transform();
    engine::RayHit hit;
    if (!engine::raycast(ray.position(), ray.forward(), kMedicineRayReach, hit, engine::Layers::mask({"UI"}))) {
        return nullptr;
    }
    engine::log().info(hit.collider->object().name());
    return hit.collider->object().getComponent<MedicineUI>();
}

// A count read back from the store below 1 heals nothing.
void InputT2::healSelected() {
    if (!isOpenUI) return;
    engine::PreferenceStore& store = engine::preferences();
    const int count = store.getInt(SelectWeapon);
    if (count <= 0) return;
    HPController& health = engine::need(*this, pLayerhPController, "pLayerhPController");
    if (const size_t at = SelectWeapon.find(kMedicine); at != std::string::npos) {
        const int units = engine::parseIntOrFail(std::string_view(SelectWeapon).substr(at + std::string_view(kMedicine).size()));
        health.currentHp = std::min(health.currentHp + static_cast<float>(units) * MedicineUI::kHealthPerUnit,
                                    HPController::kPlayerMaxHp);
        store.setInt(SelectWeapon, count - 1);
    }
    store.setFloat("currentHp", health.currentHp);
    store.save();
}

void InputT2::showHealth() const {
    const HPController& health = engine::need(*this, pLayerhPController, "pLayerhPController");
    const std::string shown = engine::numberText(health.currentHp);
    engine::need(health, health.hpText, "hpText").text = shown;
    engine::need(health, health.plHpText, "plHpText").text = shown;
}

// --- The enemy hint -----------------------------------------------------------------------------

// Every 5 s of aim at a creature within 8 m pops; a boss's lore is typed out once a scene.
void InputT2::hint() {
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    engine::RayHit hit;
    const bool aimed = engine::raycast(view.position(), view.forward(), kHintReach, hit, engine::Layers::mask({"Enemy"})) &&
                       hit.collider->object().hasTag("Enemy");
    if (!aimed) {
        hintTime = 0.0f;
        return;
    }
    hintTime += engine::time().frameTime();
    if (hintTime <= kHintAimSeconds) return;
    engine::need(*this, au, "au").playOneShot(engine::need(*this, ButtonPop, "ButtonPop"));
    const engine::SceneObject& creature = hit.collider->transform().root().object();
    const bool shownBefore = std::find(Colliders.begin(), Colliders.end(), creature.name()) != Colliders.end();
    if (!shownBefore && !GameManager::GetEnemyhint(creature.name()).empty()) showBossHint(creature);
    hintTime = 0.0f;
}

// The title is the boss's second-to-last child's name in Chinese, its last child's in English;
// a boss without such a child keeps the title the popup had, and one without a picture the picture.
void InputT2::showBossHint(const engine::SceneObject& boss) {
    HintInfoPanel& popup = engine::need(
        *this, engine::need(*this, hintinfo, "hintinfo").getComponent<HintInfoPanel>(), "hintinfo's HintInfoPanel");
    const engine::Transform& root = boss.transform();
    const size_t fromEnd = ChangeLanugue::isChinese ? 2 : 1;
    if (root.childCount() >= fromEnd) {
        engine::need(popup, popup.txtTitle, "txtTitle").text = root.child(root.childCount() - fromEnd).object().name();
    }
    const GameManager& data = engine::need(*this, GameManager::Instance, "GameManager::Instance");
    if (const auto picture = data.BossT2.find(boss.name()); picture != data.BossT2.end()) {
        engine::need(*this, imgProfile, "imgProfile").sprite = picture->second;
    }
    startRoutine(Type(GameManager::GetEnemyhint(boss.name())));
    Colliders.push_back(boss.name());
    if (const auto blank = std::find(Colliders.begin(), Colliders.end(), ""); blank != Colliders.end()) {
        Colliders.erase(blank);
    }
}

// Each character waits typetime / length seconds (integer seconds: none for a text of three or
// more characters, so one a frame, also with the world stopped).
engine::Routine InputT2::Type(std::string a) {
    if (a.empty()) co_return;
    const size_t length = engine::utf8::countCodePoints(a);
    const int perCharacter = typetime / static_cast<int>(std::min<size_t>(length, INT_MAX));
    engine::SceneObject& popup = engine::need(*this, hintinfo, "hintinfo");
    PopUpPlacement::PlaceBeforeCamera(*this, popup.transform());
    popup.setActive(true);
    engine::time().setScale(0.0f);
    engine::need(*this, popup.getComponent<engine::AudioSource>(), "hintinfo's AudioSource").play();
    for (size_t shown = 1; shown <= length; ++shown) {
        engine::Wait wait = engine::waitSeconds(static_cast<float>(perCharacter));
        co_await wait;
        engine::need(*this, T, "T").text = engine::utf8::firstCodePoints(a, shown);
    }
    engine::need(*this, engine::need(*this, hintinfo, "hintinfo").getComponent<engine::AudioSource>(),
                 "hintinfo's AudioSource")
        .stop();
}

// --- Locker sounds and the door keypad ----------------------------------------------------------

void InputT2::openSound(int opened) {
    if (opened == 1) engine::need(*this, au, "au").playOneShot(engine::need(*this, door, "door"));
    if (opened == 2) engine::need(*this, au, "au").playOneShot(engine::need(*this, drawer, "drawer"));
}

void InputT2::Password(bool open) { engine::need(*this, passpanl, "passpanl").setActive(open); }
