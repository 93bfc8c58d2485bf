#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/ui/Button.h"
#include "game/level/Dark.h"
#include "game/level/DoorContro.h"
#include "game/level/LIFT.h"
#include "game/ui/HELPpanelUI.h"
#include "tests/game/GameSceneTest.h"

namespace {

class HELPpanelUITest : public testsupport::GameSceneTest {};

}  // namespace

// The first run's help panel, as the opening shows it in the game scene.
TEST_F(HELPpanelUITest, ClosingTheHelpPanelEndsTheFirstRunRunsTheWorldAndLetsTheLiftsDoorWork) {
    engine::preferences().setInt("Pistol", 10);
    loadGameScene();
    engine::time().setScale(1.0f);  // agreed on the privacy panel
    const Dark& opening = *engine::findComponent<Dark>();
    for (int frame = 0; !opening.Help->activeSelf() && frame < 64 * 30; ++frame) frames(1);
    ASSERT_TRUE(opening.Help->activeSelf());
    frames(1);  // the panel starts
    const LIFT& lift = *engine::findObject("Room")->getComponent<LIFT>();
    EXPECT_FALSE(lift.door->enabled());
    EXPECT_EQ(engine::preferences().getInt("IsFirstPlay"), 0);

    engine::time().setScale(0.01f);  // as a menu would have left it
    HELPpanelUI& panel = *opening.Help->getComponent<HELPpanelUI>();
    panel.btnConfim->click();
    EXPECT_EQ(engine::time().scale(), 1.0f);
    EXPECT_EQ(engine::preferences().getInt("IsFirstPlay"), 1);
    EXPECT_TRUE(lift.door->enabled());
    EXPECT_FALSE(opening.Help->activeSelf());
}
