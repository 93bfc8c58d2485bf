/*
 * Plays the same short scripted game twice in one process, with the engine torn down and set up
 * between, and compares the two runs to catch static or singleton state that survives a restart.
 * Each run takes a text snapshot of the state before play, another after it, and a copy of the
 * engine log. The first run must change each entry of the snapshot. The second must then start
 * from the same values, end on the same values and log the same lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/enemies/Enemy.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/framework/MSGManager.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/PoolMgr.h"
#include "game/level/Enter.h"
#include "game/level/Main.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/FunctionPanelUI.h"
#include "tests/game/GameSceneTest.h"

namespace {

// Hears the hub for the whole run, as a plain singleton would.
struct HubListener {
    // Empty on purpose, since the snapshot reads how many handlers HIT holds and not what they do.
    void heard() {}
};
HubListener listener;

std::string flag(const char* name, bool value) { return std::string(name) + (value ? "=1" : "=0"); }

// Every piece of the game's class state, as text.
std::vector<std::string> classState() {
    // The order is fixed because the test compares entries by index. InputT2::instrance is reduced
    // to set or not set, as an address could differ between two equal runs. An entry added here
    // also needs a change in playOnce, or the ASSERT_NE loop fails.
    return {flag("ChangeLanugue::isChinese", ChangeLanugue::isChinese),
            flag("InputT2::isOpenAudio", InputT2::isOpenAudio),
            "InputT2::fireNumber=" + std::to_string(InputT2::fireNumber),
            flag("InputT2::isPressight", InputT2::isPressight),
            flag("InputT2::isOpenUI", InputT2::isOpenUI),
            flag("InputT2::isPressL", InputT2::isPressL),
            flag("InputT2::instrance", InputT2::instrance.get() != nullptr),
            flag("FunctionPanelUI::isOpenHp", FunctionPanelUI::isOpenHp),
            flag("Enemy::BigJump", Enemy::BigJump),
            flag("WeaponAttack::TaserisAtk", WeaponAttack::TaserisAtk),
            flag("Enter::isOverGame", Enter::isOverGame),
            flag("Main::isPlayVideo", Main::isPlayVideo),
            flag("DevelopmentKeys::enabled", DevelopmentKeys::enabled()),
            "MSGManager HIT handlers=" + std::to_string(MSGManager::Instance().HIT.count()),
            "PoolMgr pools=" + std::to_string(PoolMgr::instance().poolDic.size()),
            "MusicMgr sounds=" + std::to_string(MusicMgr::instance().soundList.size())};
}

class ClassStateTest : public testsupport::GameSceneTest {
protected:
    struct Run {
        std::vector<std::string> stateBefore;
        std::vector<std::string> stateAfter;
        std::vector<std::string> log;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // One short game that changes every piece of class state: the first room past the first run,
    // the edition's language, a shot, health labels on, a pool, a sound, a listener of the hub, and
    // the flags that no code built so far sets, set by hand.
    Run playOnce() {
        // The first snapshot must come before the preferences and the scene load, so that it shows
        // what the previous run left behind.
        Run run{classState(), {}, {}};
        installedPastFirstRun();
        engine::preferences().setInt("HPUI", 1);
        engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
        engine::scenes().load(GameScenes::kGameScene);
        frames(200);
        // Frames are counted from the current one, so the press lands on the next frame and the
        // release on the one after. Both are queued before frames(30) plays them.
        script.atFrame(engine::time().frameCount() + 1,
                       engine::ActionEvent{"RightTrigger", engine::ActionPhase::Started, 1.0f});
        script.atFrame(engine::time().frameCount() + 2,
                       engine::ActionEvent{"RightTrigger", engine::ActionPhase::Canceled, 1.0f});
        frames(30);
        // The listener is not removed here, so the second run starts with the same handler count
        // only if the restart clears the hub.
        MSGManager::Instance().HIT.add(listener, &HubListener::heard);
        PoolMgr::instance().Push("Effects/Spark", engine::createObject("spark"));
        MusicMgr::instance().PlaySound("Source/Botton", false);
        frames(2);
        DevelopmentKeys::setEnabled(true);
        InputT2::isOpenAudio = true;
        InputT2::isPressight = true;
        InputT2::isOpenUI = true;
        InputT2::isPressL = true;
        Enemy::BigJump = true;
        WeaponAttack::TaserisAtk = true;
        Enter::isOverGame = true;
        Main::isPlayVideo = true;
        run.stateAfter = classState();
        // The texts are copied out because the log is compared after the engine has been
        // restarted.
        for (const engine::LogLine& line : engine::log().lines()) run.log.push_back(line.text);
        return run;
    }

    // What the test runner does between two tests.
    void startAfresh() {
        // The runner still makes its own SetUp before and TearDown after the test body, so this
        // pair in the middle keeps the calls balanced.
        TearDown();
        SetUp();
    }
};

}  // namespace

TEST_F(ClassStateTest, TwoGamesInOneProcessSeeTheSameGame) {
    const Run first = playOnce();
    // An entry that play left alone would prove nothing about the restart. With Enemy::BigJump
    // going from "=0" to "=1" here, a flag that outlives startAfresh shows up as "=1" in
    // second.stateBefore.
    for (size_t i = 0; i < first.stateBefore.size(); ++i) ASSERT_NE(first.stateAfter[i], first.stateBefore[i]);
    startAfresh();
    const Run second = playOnce();
    EXPECT_EQ(second.stateBefore, first.stateBefore);
    EXPECT_EQ(second.stateAfter, first.stateAfter);
    EXPECT_EQ(second.log, first.log);
}
