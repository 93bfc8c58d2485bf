/*
 * Drives the countdown panel frame by frame and checks its ticking, its labels and the way it ends
 * the game. The fixture builds the panel with its labels, a game-over object and a health
 * component, all bare objects without a scene. The tests then steer it through the static flags
 * LIFT::isDown and Enter::isOverGame, the world's time scale, and the panel's own nowTime and time
 * fields. At scale 1, 64 frames make one second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RichTextLabel.h"
#include "game/GameSetup.h"
#include "game/enemies/HPController.h"
#include "game/level/Enter.h"
#include "game/level/LIFT.h"
#include "game/ui/MiniMapPanel.h"
#include "tests/support/EngineTest.h"

// The three-hour countdown: when it ticks, what it shows, and the game over when it runs out.
namespace {

class CountdownTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        rig = &engine::createObject("XR Origin 01");
        health = &rig->addComponent<HPController>();
        // The disabled component just holds currentHp, so a later 0 is the countdown's doing.
        health->setEnabled(false);
        health->currentHp = 5000;
        engine::SceneObject& panel = engine::createObject("MiniMapPanel");
        countdown = &panel.addComponent<MiniMapPanel>();
        countdown->txtTime = &label("txtTime");
        countdown->txtM = &label("txtM");
        countdown->tipsPanel = &engine::createObject("GameOver");
        countdown->tipsPanel->setActive(false);
        countdown->playerHp = health;
        countdown->warnColor = {1, 1, 0, 1};
        countdown->hazradousColor = {1, 0.5f, 0, 1};
        countdown->extremeColor = {1, 0, 0, 1};
        // Runs a first frame before a test touches the panel; nowTime then stands at 10800.
        frames(1);
    }

    // The object starts inactive, so a label found active later was switched on by the countdown.
    static engine::RichTextLabel& label(const char* name) {
        engine::SceneObject& o = engine::createObject(name);
        o.setActive(false);
        return o.addComponent<engine::RichTextLabel>();
    }

    engine::SceneObject* rig = nullptr;
    HPController* health = nullptr;
    MiniMapPanel* countdown = nullptr;
};

}  // namespace

TEST_F(CountdownTest, ItTicksOnlyOnceTheLiftHasArrivedAndWithTheWorldsPace) {
    frames(3 * 64);
    EXPECT_EQ(countdown->nowTime, 10800) << "the lift has not arrived";
    LIFT::isDown = true;
    frames(1);
    EXPECT_EQ(countdown->nowTime, 10799) << "the first second goes on the first frame";
    frames(64);
    EXPECT_EQ(countdown->nowTime, 10798);
    engine::time().setScale(0.01f);
    // 640 frames at a scale of 0.01 add up to 0.1 s of game time, too little for another tick.
    frames(10 * 64);
    EXPECT_EQ(countdown->nowTime, 10798) << "a menu's slow world slows the clock a hundredfold";
    engine::time().setScale(0);
    frames(10 * 64);
    EXPECT_EQ(countdown->nowTime, 10798);
    engine::time().setScale(1);
    // The scale is back at 1, so ten full seconds pass here and only this flag holds the clock at
    // 10798.
    Enter::isOverGame = true;
    frames(10 * 64);
    EXPECT_EQ(countdown->nowTime, 10798) << "a won game stops the clock";
}

TEST_F(CountdownTest, ItShowsMinutesThenSecondsInTheirColours) {
    struct Case {
        int left;
        const char* number;  // "" when nothing is shown yet
        const char* unit;
        engine::Color color;
    };
    const engine::Color warn{1, 1, 0, 1}, hazard{1, 0.5f, 0, 1}, extreme{1, 0, 0, 1};
    // Minutes are whole minutes rounded down: 1859 / 60 gives 30 and 599 / 60 gives 9. From 179
    // down the seconds themselves are shown. The rows share one panel and run downwards, because
    // the first two expect the labels still hidden as the fixture left them.
    const Case cases[] = {
        {1861, "", "", engine::Color::white()}, {1860, "", "", engine::Color::white()},
        {1859, "30", "M", warn},                {600, "10", "M", warn},
        {599, "9", "M", hazard},                {180, "3", "M", hazard},
        {179, "179", "S", extreme},             {0, "0", "S", extreme},
    };
    LIFT::isDown = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // One second more than wanted, with time at 0, makes a tick due on the very next frame:
        // 1860 becomes 1859, and the labels are written from that.
        countdown->nowTime = c.left + 1;
        countdown->time = 0;
        frames(1);
        ASSERT_EQ(countdown->nowTime, c.left);
        EXPECT_EQ(countdown->txtTime->text, c.number);
        EXPECT_EQ(countdown->txtM->text, c.unit);
        EXPECT_EQ(countdown->txtTime->color, c.color);
        EXPECT_EQ(countdown->txtM->color, c.color);
        // An empty expected number stands for a label that is still inactive.
        EXPECT_EQ(countdown->txtTime->object().activeSelf(), *c.number != '\0');
        EXPECT_EQ(countdown->txtM->object().activeSelf(), *c.number != '\0');
        EXPECT_EQ(countdown->isGaveOver, c.left == 0);
    }
}

TEST_F(CountdownTest, TimeUpKillsThePlayerAndOpensGameOverOnceTheBodyHasFallen) {
    LIFT::isDown = true;
    countdown->nowTime = 1;
    countdown->time = 0;
    // The first frame takes nowTime from 1 to 0; the rest of the two seconds would push it below 0
    // if ticking went on.
    frames(2 * 64);
    EXPECT_EQ(countdown->nowTime, 0) << "never below 0";
    EXPECT_TRUE(countdown->isGaveOver);
    EXPECT_EQ(health->currentHp, 0.0f);
    EXPECT_FALSE(countdown->tipsPanel->activeSelf()) << "the body is still standing";
    health->currentHp = 5000;  // a heal does not bring the player back
    // A tenth of a degree short of lying flat must keep the panel closed, while health is put back
    // to 0 on the same frame.
    rig->transform().setLocalEulerAngles({89.9f, 90, 0});
    frames(1);
    EXPECT_EQ(health->currentHp, 0.0f);
    EXPECT_FALSE(countdown->tipsPanel->activeSelf());
    // The fall ends by writing the pose; the transform reads it back exactly as written.
    rig->transform().setLocalEulerAngles({90, 90, 0});
    // The comparison is exact because the panel opens at 90 and not at 89.9; a pitch read back
    // slightly low could keep it closed.
    EXPECT_EQ(rig->transform().localEulerAngles(), (engine::Vec3{90, 90, 0}));
    frames(1);
    EXPECT_TRUE(countdown->tipsPanel->activeSelf());
    EXPECT_EQ(engine::time().scale(), 0.0f);
}
