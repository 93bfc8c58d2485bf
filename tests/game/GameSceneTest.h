#pragma once

#include <string>

#include "engine/core/Failure.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/data/DataFolders.h"
#include "game/GameSetup.h"
#include "game/level/Dark.h"
#include "game/level/GameScenes.h"
#include "game/level/LIFT.h"
#include "game/player/InputT2.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

// A fresh engine with the game's classes, and the game scene at hand.
class GameSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
    }

    // An installed game past its first run: the store is kept and no privacy panel holds the world.
    static void installedPastFirstRun() {
        engine::preferences().setInt("Pistol", 10);
        engine::preferences().setInt("IsFirstPlay", 1);
    }

    // As installedPastFirstRun, the last run having stopped in the lift at the bottom: the rig's
    // place under its parent, 12 m up, where the lift's floor is at height 0.
    static void installedPastFirstRunInTheLift() {
        installedPastFirstRun();
        engine::preferences().setFloat("PlayerPosX", -3.2f);
        engine::preferences().setFloat("PlayerPosY", -12.0f);
        engine::preferences().setFloat("PlayerPosZ", 0.0f);
    }

    // Runs the game scene's opening until play begins: the lift is down and the picture has
    // cleared (17.5 s on a returning run).
    static void untilPlayBegins() {
        const Dark* fade = engine::findComponent<Dark>();
        while (!(LIFT::isDown && fade && fade->Alpha <= 0.0f) && engine::time().frameCount() < 64 * 30) frames(1);
    }

    // The process ends and the game starts again on the same data: a fresh engine with the game's
    // classes, its store read back from the file the last one wrote.
    void relaunchOnTheSameData() const {
        const std::filesystem::path folder = dataFolder();
        engine::resetEngine();
        engine::DataFolders folders = engine::DataFolders::defaults();
        folders.persistentData = folder;
        engine::setDataFolders(folders);
        GameSetup::registerAll();
    }

    // A tap on the screen where the player's camera, turned to it, sees the object.
    static void tapOn(const engine::SceneObject& target) {
        engine::Camera& camera = *engine::Camera::main();
        camera.transform().lookAt(target.transform().position());
        const engine::Vec3 point = camera.worldToScreenPoint(target.transform().position());
        engine::findComponent<InputT2>()->CanceledLeftTrigger(point, false);
    }

    // An object of the loaded scenes by its name, active or not.
    static engine::SceneObject& object(const char* name) {
        engine::SceneObject* found = nullptr;
        engine::scenes().visitObjects([&](engine::SceneObject& o) {
            if (o.name() == name) found = &o;
            return found == nullptr;
        });
        if (!found) throw engine::Failure(std::string("no object ") + name);
        return *found;
    }

    // Loads the game scene and runs its first frame (created at the end of one frame, started in the next).
    static void loadGameScene() {
        engine::scenes().load(GameScenes::kGameScene);
        frames(2);
    }
};

}  // namespace testsupport
