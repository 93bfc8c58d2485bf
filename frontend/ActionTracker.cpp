/*
 * Keeps, per action, the value last reported and the value now wanted, and reports the difference
 * when emit is called. Several set calls between two emits therefore collapse into the last one,
 * and a press released before the next emit leaves no event. The action and its device feature are
 * compared separately, since their values may differ.
 */
#include "frontend/ActionTracker.h"

#include "frontend/DesktopBindings.h"

namespace frontend {

using engine::ActionEvent;
using engine::ActionPhase;
using engine::ActionValue;

void ActionTracker::set(const std::string& action, ActionValue value) { set(action, value, value); }

void ActionTracker::set(const std::string& action, ActionValue value, ActionValue featureValue) {
    Slot& slot = slots_[action];
    slot.wanted = value;
    slot.featureWanted = featureValue;
}

// Answers with the wanted value, even before emit has reported it; an action never set gives a
// default value and gains no slot.
ActionValue ActionTracker::value(const std::string& action) const {
    const auto it = slots_.find(action);
    return it == slots_.end() ? ActionValue() : it->second.wanted;
}

bool ActionTracker::atRest(const ActionValue& value) {
    return value.scalar == 0.0f && value.vector.x == 0.0f && value.vector.y == 0.0f;
}

bool ActionTracker::same(const ActionValue& a, const ActionValue& b) {
    return a.scalar == b.scalar && a.vector.x == b.vector.x && a.vector.y == b.vector.y;
}

void ActionTracker::emit(std::vector<engine::InputEvent>& out) {
    for (auto& [name, slot] : slots_) {
        if (!same(slot.sent, slot.wanted)) {
            if (atRest(slot.wanted)) {
                out.emplace_back(ActionEvent{name, ActionPhase::Canceled, ActionValue()});
            } else {
                // Leaving rest yields two events with the same value, Started and then Performed;
                // a change between two values away from rest yields Performed alone.
                if (atRest(slot.sent)) out.emplace_back(ActionEvent{name, ActionPhase::Started, slot.wanted});
                out.emplace_back(ActionEvent{name, ActionPhase::Performed, slot.wanted});
            }
            slot.sent = slot.wanted;
        }
        if (!same(slot.featureSent, slot.featureWanted)) {
            const ControllerActionInfo* info = DesktopBindings::findAction(name);
            if (info && info->movesFeature) {
                out.emplace_back(engine::FeatureEvent{info->hand, info->feature, slot.featureWanted});
            }
            // Recorded even when the action moves no feature, so the binding is not looked up
            // again until the value changes.
            slot.featureSent = slot.featureWanted;
        }
    }
}

}  // namespace frontend
