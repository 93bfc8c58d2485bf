/*
 * Runs the real game scene and checks the three creatures of the first rooms, first as they stand
 * after loading and then as the player shoots them. The second test scripts the trigger, turns the
 * rig towards each head before a shot and reloads when the clip is empty. The credits earned are
 * read from the preferences, and read again after quitting and relaunching on the same data, which
 * shows that they were stored and not just held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/GameSceneTest.h"

namespace {

class FirstRoomsEnemiesTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRun();
    }
};

}  // namespace

TEST_F(FirstRoomsEnemiesTest, TheCreaturesOfTheFirstRoomsAreThereAliveWithTheirHealth) {
    engine::scenes().load(GameScenes::kGameScene);
    frames(64);

    std::vector<std::string> names;
    for (engine::SceneObject* body : engine::findObjectsWithTag("Enemy")) {
        const HPController* health = body->getComponent<HPController>();
        // Heads carry the "Enemy" tag too but have no health of their own. A hit on one has to
        // find the body's health through its parents, which is what the last check in this loop
        // confirms.
        if (!health) continue;  // a head
        names.push_back(body->name());
        SCOPED_TRACE(body->name());
        EXPECT_TRUE(health->isEnemy);
        EXPECT_EQ(health->currentHp, 1000);  // the base at the default difficulty
        EXPECT_EQ(health->point, 10);
        EXPECT_FALSE(health->isDead);
        EXPECT_TRUE(body->getComponent<VigilAI>()->enabled());
        EXPECT_FALSE(body->getComponent<Enemy>()->isDead);
        const engine::Vec3 at = body->transform().position();
        EXPECT_TRUE(at.x >= 85.8f && at.x <= 90.2f && at.z >= -74.0f && at.z <= -64.0f) << at.x << " " << at.z;  // in the lobby
        EXPECT_NEAR(at.y, 8.0f, 0.15f) << "on the floor's navigation surface";
        const engine::Transform* head = body->transform().findChild("head");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->object().getComponentInParents<HPController>(), health);
    }
    // Comparing whole lists also fails on an extra creature, a duplicate or a different order.
    EXPECT_EQ(names, (std::vector<std::string>{"Zombie A", "Zombie B", "Zombie C"}));
}

namespace {

// Turns the rig so that the main camera looks at this point.
void aimAt(engine::Transform& rig, engine::Vec3 target) {
    constexpr float kDegrees = 180.0f / 3.14159265f;
    const engine::Vec3 eye = engine::Camera::main()->transform().position();
    const engine::Vec3 to = target - eye;
    // Yaw is measured from +z towards +x, hence atan2(x, z). Pitch is negated because a positive
    // angle looks down: a target 1 m ahead along z and 1 m up gives yaw 0 and pitch -45.
    const float yaw = std::atan2(to.x, to.z) * kDegrees;
    const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kDegrees;
    rig.setEulerAngles({pitch, yaw, 0});
}

// Queues a press for the next frame and a release for the one after, so nothing happens until the
// caller runs frames, at least two of them.
void pullTrigger(engine::ScriptedInputBackend& script) {
    script.atFrame(engine::time().frameCount() + 1, engine::ActionEvent{"RightTrigger", engine::ActionPhase::Started, 1.0f});
    script.atFrame(engine::time().frameCount() + 2, engine::ActionEvent{"RightTrigger", engine::ActionPhase::Canceled, 0.0f});
}

}  // namespace

TEST_F(FirstRoomsEnemiesTest, ThePlayerKillsTheFirstRoomsCreaturesWithThePistolAndKeepsTheCredits) {
    // The reserve of rounds that Reload() draws on, stored before the scene loads.
    engine::preferences().setInt("supply2_S", 30);
    engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
    engine::scenes().load(GameScenes::kGameScene);
    frames(2);
    InputT2& player = *InputT2::Instance();
    player.transform().setPosition({88, 8, -72.2f});  // out of the lift, into the lobby
    // The creatures are held idle where they are, so that no one walks into another's line of fire.
    for (const char* name : {"Zombie A", "Zombie B", "Zombie C"}) engine::findObject(name)->getComponent<VigilAI>()->StayIdle();
    frames(30);

    int kills = 0;
    for (const char* name : {"Zombie A", "Zombie B", "Zombie C"}) {
        engine::SceneObject* body = engine::findObject(name);
        ASSERT_NE(body, nullptr) << name;
        HPController& health = *body->getComponent<HPController>();
        // Twelve shots are the limit, so a creature that cannot be hit fails the health check
        // below instead of looping for ever.
        for (int shot = 0; shot < 12 && health.currentHp > 0; ++shot) {
            aimAt(player.transform(), body->transform().findChild("head")->position());
            if (player.attack->currentAmmo == 0) {
                player.Reload();
                std::printf("reload: clip %d, reserve %d\n", player.attack->currentAmmo,
                            engine::preferences().getInt("supply2_S"));
            }
            pullTrigger(script);
            // One press thus follows the last by 27 frames, about 0.42 s. With 25 frames, 0.39 s,
            // the next shot would come too early.
            frames(27);  // past the pistol's 0.4 s
            std::printf("%s: health %.0f, clip %d\n", name, health.currentHp, player.attack->currentAmmo);
        }
        EXPECT_EQ(health.currentHp, 0) << name;
    }
    // 70 frames are about 1.09 s, enough for the creature killed last.
    frames(70);  // each dies over a second, then pays
    for (const char* name : {"Zombie A", "Zombie B", "Zombie C"}) {
        const engine::SceneObject* body = engine::findObject(name);
        ASSERT_NE(body, nullptr) << name;
        EXPECT_TRUE(body->getComponent<HPController>()->isDead) << name;
        std::printf("kill %d: %s\n", ++kills, name);
    }
    std::printf("credits %d\n", engine::preferences().getInt("Point"));
    EXPECT_EQ(engine::preferences().getInt("Point"), 30);  // 1000 health integer-divided by 100, three times

    // The frame lets the quit take effect before the relaunch, and the scene is loaded afresh
    // before the credits are read.
    engine::quitApplication();
    frames(1);
    relaunchOnTheSameData();
    engine::scenes().load(GameScenes::kGameScene);
    frames(2);
    std::printf("after a restart: credits %d\n", engine::preferences().getInt("Point"));
    EXPECT_EQ(engine::preferences().getInt("Point"), 30);
}
