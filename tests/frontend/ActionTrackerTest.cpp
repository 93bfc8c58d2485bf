/*
 * Feeds an action tracker the current values of named controls and checks the events it emits. The
 * tracker turns levels into changes: set records a value, emit reports what differs from the last
 * report, and an unchanged value yields nothing. Some actions also move a feature of the hand's
 * device, and that feature can be given a value of its own.
 */
#include <gtest/gtest.h>

#include "frontend/ActionTracker.h"

using engine::ActionEvent;
using engine::ActionPhase;
using engine::FeatureEvent;
using frontend::ActionTracker;

namespace {

std::vector<engine::InputEvent> emitted(ActionTracker& tracker) {
    std::vector<engine::InputEvent> events;
    tracker.emit(events);
    return events;
}

// Drops events that are not actions, so device feature events do not show up in the phase lists.
std::vector<ActionPhase> phases(const std::vector<engine::InputEvent>& events) {
    std::vector<ActionPhase> result;
    for (const engine::InputEvent& e : events) {
        if (const auto* a = std::get_if<ActionEvent>(&e)) result.push_back(a->phase);
    }
    return result;
}

}  // namespace

TEST(ActionTrackerTest, APressStartsPerformsAndAReleaseCancels) {
    ActionTracker tracker;
    tracker.set("RightTrigger", 1.0f);
    EXPECT_EQ(phases(emitted(tracker)), (std::vector{ActionPhase::Started, ActionPhase::Performed}));
    tracker.set("RightTrigger", 1.0f);
    EXPECT_TRUE(emitted(tracker).empty());
    // A new value while the control is still held reports Performed again, without a second
    // Started.
    tracker.set("RightTrigger", 0.6f);
    EXPECT_EQ(phases(emitted(tracker)), std::vector{ActionPhase::Performed});
    tracker.set("RightTrigger", 0.0f);
    const auto released = emitted(tracker);
    EXPECT_EQ(phases(released), std::vector{ActionPhase::Canceled});
    // The cancel event comes first and carries the released value of 0, not the last held 0.6.
    EXPECT_EQ(std::get<ActionEvent>(released[0]).value.scalar, 0.0f);
}

TEST(ActionTrackerTest, ControllerActionsMoveTheirDeviceFeature) {
    ActionTracker tracker;
    tracker.set("LeftStick", engine::Vec2{0.0f, 1.0f});
    const auto events = emitted(tracker);
    // Started and Performed for the action, then the feature event as the third.
    ASSERT_EQ(events.size(), 3u);
    const auto& feature = std::get<FeatureEvent>(events[2]);
    EXPECT_EQ(feature.node, engine::HandNode::Left);
    EXPECT_EQ(feature.feature, engine::DeviceFeature::Primary2DAxis);
    EXPECT_EQ(feature.value.vector.y, 1.0f);

    // Only Started and Performed this time: this action has no device feature tied to it.
    tracker.set("Menu", 1.0f);  // an action of its own
    EXPECT_EQ(emitted(tracker).size(), 2u);
}

TEST(ActionTrackerTest, TheFeatureCanStayBehindTheAction) {
    ActionTracker tracker;
    tracker.set("RightTrigger", 1.0f, 0.0f);  // the mouse: the action fires, the hand's trigger stays up
    const auto events = emitted(tracker);
    EXPECT_EQ(phases(events).size(), 2u);
    EXPECT_EQ(events.size(), 2u);
    // The action value is unchanged and stays silent, so the only event is the feature catching up
    // from 0 to 1.
    tracker.set("RightTrigger", 1.0f, 1.0f);  // now the pad's trigger too
    const auto more = emitted(tracker);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<FeatureEvent>(more[0]));
}
