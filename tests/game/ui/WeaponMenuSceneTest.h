#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/ui/PointerEventTrigger.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/HubRecorder.h"

namespace testsupport {

// The game scene past its first run with the pistol owned and a recorder on the hub; input comes
// from a script.
class WeaponMenuSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::classOf<HubRecorder>();
        script();
        installedPastFirstRunInTheLift();
        engine::preferences().setInt("PistolHAS", 1);
        loadGameScene();
        untilPlayBegins();
        recorder_ = &engine::createObject("Recorder").addComponent<HubRecorder>();
    }

    static InputT2& player() { return *InputT2::Instance(); }
    static engine::SceneObject& menu() { return player().UIWeapon->object(); }
    static engine::SceneObject& tip() { return *player().Unlocker; }
    static engine::SceneObject& slot(const std::string& item) { return menu().transform().findChild(item)->object(); }
    static engine::SceneObject& tipButton(const char* name) { return tip().transform().findChild(name)->object(); }
    // The weapon model of that name, in the rack or in hand.
    static engine::Transform& model(const std::string& item) {
        if (engine::Transform* racked = player().weapon->findChild(item)) return *racked;
        return *player().weaponInHand;
    }

    // A pointer event on an element, as the UI's event system hands it over.
    static void pointer(engine::SceneObject& element, engine::PointerEventType type,
                        engine::PointerKind kind = engine::PointerKind::Ray) {
        engine::PointerEventData data;
        data.kind = kind;
        data.target = element;
        element.getComponent<engine::PointerEventTrigger>()->invoke(type, data);
    }
    // A press let go on it.
    static void pointerUp(engine::SceneObject& element, engine::PointerKind kind = engine::PointerKind::Screen) {
        pointer(element, engine::PointerEventType::Up, kind);
    }
    static void click(engine::SceneObject& button, engine::PointerKind kind = engine::PointerKind::Screen) {
        engine::PointerEventData data;
        data.kind = kind;
        data.target = button;
        button.getComponent<engine::PointerEventTrigger>()->invoke(engine::PointerEventType::Click, data);
    }
    static void openMenuByTouch() {
        player().CanceledRightGrip();
        frames(1);
    }

    static engine::ScriptedInputBackend& script() {
        if (auto* scripted = dynamic_cast<engine::ScriptedInputBackend*>(engine::input().backend())) return *scripted;
        return engine::input().useScriptedBackend();
    }
    static void actionNextFrame(const std::string& action, engine::ActionPhase phase) {
        script().atFrame(engine::time().frameCount() + 1, engine::ActionEvent{action, phase, 1.0f});
    }
    // The left controller turns, where it stands, to face the object, from the next frame on.
    static void aimLeftAt(const engine::SceneObject& target) {
        const engine::Transform& hand = *player().leftController;
        const engine::Vec3 world = target.transform().position() - hand.position();
        const engine::Vec3 local = hand.parent() ? hand.parent()->inverseTransformDirection(world) : world;
        script().atFrame(engine::time().frameCount() + 1,
                         engine::PoseEvent{engine::HandNode::Left, hand.localPosition(), engine::Quat::facing(local)});
    }

    HubRecorder* recorder_ = nullptr;
};

}  // namespace testsupport
