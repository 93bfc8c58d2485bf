/*
 * Loads the game scene and checks the state its start-up leaves: the privacy panel with stopped
 * time on a first run, a running world on a later one, and the pistol, rig and language in place.
 * The stored preferences decide which start it is, so tests write them before loadGameScene(). The
 * "Pistol" entry marks an installed game, and without it the store is erased first. Panel presses
 * are input events scripted for coming frames and take effect only once frames are run. The
 * edition test builds a small scene of its own instead.
 */
#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/data/Data.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/player/InputT2.h"
#include "engine/render/Camera.h"
#include "engine/render/Crosshair.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/level/GameScenes.h"
#include "game/level/Main.h"
#include "game/player/weapons/ChangeStateMgr.h"
#include "game/player/weapons/IdleState.h"
#include "game/ui/FunctionPanelUI.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"


namespace {

class StartUpTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(StartUpTest, AFirstRunWaitsBehindThePrivacyPanelWithTheWorldStopped) {
    loadGameScene();
    engine::SceneObject& panel = object("SecretPanel");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.transform().parent(), nullptr);  // detached, world pose kept
    EXPECT_FALSE(object("TolvaneGamesSign").activeSelf());
    EXPECT_EQ(engine::time().scale(), 0.0f);
    EXPECT_TRUE(engine::log().contains("first in game"));
    // Far more than the 64 frames the logo needs, but at scale 0 no scaled time passes, so its
    // wait of one second does not advance.
    frames(200);
    EXPECT_FALSE(object("TolvaneGames").activeSelf());  // the logo waits for the world to run

    engine::time().setScale(1.0f);  // what agreeing does
    frames(63);
    EXPECT_FALSE(object("TolvaneGames").activeSelf());
    frames(1);
    engine::SceneObject& logo = object("TolvaneGames");
    EXPECT_TRUE(logo.activeSelf());
    const engine::Transform& camera = engine::Camera::main()->transform();
    EXPECT_TRUE(near(logo.transform().position(), camera.position() + camera.forward() * 1.5f));
}

TEST_F(StartUpTest, AReturningRunShowsNoPrivacyPanelAndLeavesTheTimeScale) {
    engine::preferences().setInt("Pistol", 10);  // installed: the store is kept
    // Contrary to what the name suggests, 1 means that the first run is over.
    engine::preferences().setInt("IsFirstPlay", 1);
    loadGameScene();
    EXPECT_FALSE(object("SecretPanel").activeSelf());
    EXPECT_EQ(engine::time().scale(), 1.0f);
    EXPECT_TRUE(engine::log().contains("非第一次进入"));
    frames(64);
    const engine::SceneObject& logo = object("TolvaneGames");
    EXPECT_TRUE(logo.activeSelf());
    const auto* picture = logo.getComponent<engine::UIImage>();  // drawn, on a canvas of its own
    EXPECT_TRUE(picture && picture->sprite && logo.getComponent<engine::Canvas>());
}

TEST_F(StartUpTest, StartUpSwitchesThePistolInPlacesTheRigAndReadsTheHealthLabels) {
    engine::preferences().setInt("Pistol", 10);
    engine::preferences().setInt("HPUI", 1);
    loadGameScene();
    const engine::Vec3 placed = object("XR Origin 01").transform().localPosition();
    EXPECT_NEAR(placed.x, -3.2f, 1e-4f);  // read back through its parent's frame
    EXPECT_NEAR(placed.y, -4.057f, 1e-4f);
    EXPECT_NEAR(placed.z, 0.0f, 1e-4f);
    EXPECT_TRUE(FunctionPanelUI::isOpenHp);
    EXPECT_EQ(engine::device().orientation(), engine::ScreenOrientation::LandscapeLeft);
    const std::vector<engine::AnimatorCall> handCalls =
        object("RightHandRig").getComponent<engine::Animator>()->record();
    const engine::AnimatorCall switchIn{engine::AnimatorCallKind::SetTrigger, "switchWeapon", ""};
    // Looks for the trigger anywhere in the record, so other calls before or after it do not
    // matter.
    EXPECT_NE(std::ranges::find(handCalls, switchIn), handCalls.end());
    EXPECT_TRUE(engine::Crosshair::wanted());  // the pistol is a firearm
    frames(1);  // the switch-in settles the pistol in Idle one frame later
    const ChangeStateMgr* pistolMachine = object("Pistol").getComponent<PistolState>()->stateMgr.get();
    ASSERT_NE(pistolMachine, nullptr);
    EXPECT_NE(dynamic_cast<IdleState*>(pistolMachine->CurrentState()), nullptr);
}

TEST_F(StartUpTest, TheEditionSwitchChoosesLanguageObjectsAndVignetteCentre) {
    struct Case {
        bool isOrvessa;
        bool chinese;
        bool editionObjectsStay;
        engine::Vec2 vignetteCenter;
    };
    for (const Case& c : {Case{true, true, false, {0.5f, 0.5f}}, Case{false, false, true, {0.5f, 0.6f}}}) {
        // Set to the opposite of the expected value, so the check passes only if start-up really
        // writes the language.
        ChangeLanugue::isChinese = !c.chinese;
        // The case is captured by value, because the scene is built later, when it is loaded.
        engine::scenes().add("edition", [c] {
            engine::SceneObject& volumeObject = engine::createObject("Global Volume");
            volumeObject.addComponent<engine::PostProcessVolume>().addOverride<engine::Vignette>();
            SetGlobalVolume& volume = volumeObject.addComponent<SetGlobalVolume>();
            Main& main = engine::createObject("Main").addComponent<Main>();
            main.isOrvessa = c.isOrvessa;
            main.NurseObj = engine::createObject("Nurse_Type");
            main.FemMutantObj = engine::createObject("FemMutant_NoHair");
            main.GeneratorObj = engine::createObject("Generator");
            main.setVolume = volume;
        });
        engine::scenes().load("edition");
        frames(1);
        EXPECT_EQ(ChangeLanugue::isChinese, c.chinese);
        EXPECT_EQ(engine::findObject("Nurse_Type") != nullptr, c.editionObjectsStay);
        EXPECT_EQ(engine::findObject("Generator") != nullptr, c.editionObjectsStay);
        const engine::Vignette* vignette =
            engine::findComponent<engine::PostProcessVolume>()->findOverride<engine::Vignette>();
        EXPECT_EQ(vignette->center.x, c.vignetteCenter.x);
        EXPECT_EQ(vignette->center.y, c.vignetteCenter.y);
    }
}

namespace {

// Clicks the mouse on a point of the privacy panel's plane, in the next two frames.
void scriptClick(engine::SceneObject& panel, engine::Vec2 onPanel) {
    // Goes from the panel's own coordinates through the world to the screen, so the click lands
    // wherever the panel stands. This needs the scene's camera, so the scene must be loaded first.
    const engine::Vec3 world = panel.transform().transformPoint({onPanel.x, onPanel.y, 0.0f});
    const engine::Vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    // Press and release fall on the next two frames, so callers run frames(2) before they look at
    // the result. The move is queued ahead of the press in the same frame, so that the press
    // happens at the new point.
    const uint64_t next = engine::time().frameCount() + 1;
    script.atFrame(next, engine::MouseMoveEvent{{screen.x, screen.y}});
    script.atFrame(next, engine::MouseButtonEvent{engine::MouseButton::Left, true});
    script.atFrame(next + 1, engine::MouseButtonEvent{engine::MouseButton::Left, false});
}

}  // namespace

TEST_F(StartUpTest, AgreeingWithAPressStartsTheGameAndOpensTheSoundGateForAMoment) {
    // A static value that outlives a test, so it is closed here to show that agreeing opens it.
    InputT2::isOpenAudio = false;
    loadGameScene();
    engine::SceneObject& panel = object("SecretPanel");
    scriptClick(panel, {-0.3f, -0.25f});
    frames(2);
    EXPECT_EQ(engine::time().scale(), 1.0f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(object("BGPanel").activeSelf());
    EXPECT_TRUE(InputT2::isOpenAudio);
    // At 64 frames a second 0.4 s is 25.6 frames, so the 26th is the first past it.
    frames(26);  // 0.4 s later the gate takes the panel's setting
    EXPECT_FALSE(InputT2::isOpenAudio);
}

TEST_F(StartUpTest, RefusingWithAPressQuitsAndPressesWhileTheLeftTriggerIsHeldDoNothing) {
    loadGameScene();
    engine::SceneObject& panel = object("SecretPanel");
    InputT2::isPressL = true;
    scriptClick(panel, {0.3f, -0.25f});
    frames(2);
    EXPECT_FALSE(engine::quitRequested());
    InputT2::isPressL = false;
    // The same press on the same spot as before, scripted anew for later frames; only the
    // trigger's state differs, so that alone explains the quit.
    scriptClick(panel, {0.3f, -0.25f});
    frames(2);
    EXPECT_TRUE(engine::quitRequested());
    // Refusing must not start the world on the way out.
    EXPECT_EQ(engine::time().scale(), 0.0f);
}

TEST_F(StartUpTest, TheLinkOpensOnlyTheAddressOfTheCurrentLanguageFromTheSettings) {
    loadGameScene();
    scriptClick(object("SecretPanel"), {0.0f, -0.08f});
    frames(2);
    auto& device = dynamic_cast<engine::HeadlessDevice&>(engine::device());
    // Asserted before the list is indexed, and it also rules out a second address opened by the
    // release.
    ASSERT_EQ(device.openedAddresses().size(), 1u);
    EXPECT_EQ(device.openedAddresses()[0], "https://vaultmere.example/privacy/zh");  // this edition is Chinese
}

TEST_F(StartUpTest, AFreshInstallErasesTheStoreBeforeTheDifficultyDefaultAndStartsAsAFirstRun) {
    engine::preferences().setFloat("Difficulty", 2.0f);  // left by an install whose marker is gone
    // Alone this would hide the privacy panel. That the panel shows all the same proves the store
    // was erased before the entry was read.
    engine::preferences().setInt("IsFirstPlay", 1);
    loadGameScene();
    // A 2 would mean the old value survived; the default has to be written after the erasing or it
    // would be lost with the rest.
    EXPECT_EQ(engine::preferences().getFloat("Difficulty"), 1.0f);
    EXPECT_EQ(engine::preferences().getInt("Pistol"), 10);
    EXPECT_TRUE(object("SecretPanel").activeSelf());
    EXPECT_EQ(engine::time().scale(), 0.0f);
}
