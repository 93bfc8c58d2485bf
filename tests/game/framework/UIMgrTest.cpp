/*
 * Checks that UIMgr collects all listeners of a control in one trigger component.
 */
#include "game/framework/UIMgr.h"
#include "tests/support/EngineTest.h"

using testsupport::EngineTest;

class UIMgrTest : public EngineTest {};

// The first call has to add the trigger and the second to find it again. Both listeners are for
// the same event type, yet the later one joins the earlier instead of replacing it, so one invoke
// raises the count to 2.
TEST_F(UIMgrTest, EveryListenerAddedAppendsAnEntryOnTheOneTrigger) {
    engine::SceneObject& control = engine::createObject("btn");
    int entered = 0;
    UIMgr::instance().AddUiEventListener(control, engine::PointerEventType::Enter,
                                         [&](const engine::PointerEventData&) { ++entered; });
    UIMgr::instance().AddUiEventListener(control, engine::PointerEventType::Enter,
                                         [&](const engine::PointerEventData&) { ++entered; });
    ASSERT_EQ(control.getComponents<engine::PointerEventTrigger>().size(), 1u);
    engine::PointerEventTrigger& trigger = *control.getComponent<engine::PointerEventTrigger>();
    EXPECT_EQ(trigger.entries().size(), 2u);
    trigger.invoke(engine::PointerEventType::Enter, engine::PointerEventData{});
    EXPECT_EQ(entered, 2);
}
