/*
 * Plays a recorded input script in the game scene and prints how the fight in the first room goes:
 * the player's position and health, and for each of three creatures its place, AI state, target
 * and attack timers. The script is read and attached before the scene loads, then frames are run
 * and sampled. Apart from the script having to be readable, nothing is asserted, so the printed
 * lines are the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "game/GameSetup.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/AttackStateBehaviour.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"

namespace {

class FirstRoomFightTest : public testsupport::GameSceneTest {
protected:
    // The reader is given the words a script may use: the game's action names, the engine's events
    // and the game's own events appended to them. The player is added as an extra input backend
    // and takes ownership of the script.
    void play(const char* script) {
        installedPastFirstRun();
        engine::InputScriptWords words{GameSetup::actionNames(), engine::TraceSink::engineEvents()};
        words.events.insert(words.events.end(), GameTrace::events().begin(), GameTrace::events().end());
        engine::InputScript::Result read =
            engine::InputScript::readFile(std::filesystem::path(VAULTMERE_TEST_SCRIPTS) / script, words);
        ASSERT_TRUE(read.ok()) << read.error;
        engine::input().addExtraBackend(std::make_unique<engine::InputScriptPlayer>(std::move(*read.script)));
    }
};

}  // namespace

TEST_F(FirstRoomFightTest, Debug) {
    play("FirstRoomStandStill.txt");
    engine::scenes().load(GameScenes::kGameScene);
    frames(2);
    const char* names[] = {"Zombie A", "Zombie B", "Zombie C"};
    const HPController& health = *InputT2::Instance()->getComponent<HPController>();
    // 2560 frames are 40 seconds. One in 32 is reported, which gives a line every half second, 80
    // in total.
    for (int frame = 0; frame < 64 * 40; ++frame) {
        frames(1);
        if (frame % 32 != 0) continue;
        const engine::Vec3 p = InputT2::Instance()->transform().position();
        std::printf("t=%.1f player (%.2f %.2f %.2f) hp %.0f\n", frame / 64.0, p.x, p.y, p.z, health.currentHp);
        for (const char* name : names) {
            engine::SceneObject* o = engine::findObject(name);
            // A creature may be gone by now; the others are still reported.
            if (!o) continue;
            VigilAI& ai = *o->getComponent<VigilAI>();
            Enemy& e = *o->getComponent<Enemy>();
            auto* atk = o->getComponent<VigilAISpace::AttackStateBehaviour>();
            const engine::Vec3 c = o->transform().position();
            std::printf("  %s (%.2f %.2f) ai %d %s reach %d exceed %d target %d attacking %d dist %.2f idle %d timer %d reachable %d\n",
                        name, c.x, c.z, ai.enabled(), VigilAI::StateName(ai.state), e.IsPathReachable, e.isExceedMostDis,
                        ai.enemyToAttack ? 1 : 0, ai.isAttacking, ai.distanceToEnemy, atk->idle, atk->startAttackTimer,
                        atk->isReachable);
        }
    }
}
