#include "engine/core/ObjectMessages.h"

#include <deque>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The lists of targets of the messages being sent, one for each depth of messages sent from inside
// a delivery, kept from message to message.
class TargetLists {
public:
    std::vector<Ref<Component>>& take() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        std::vector<Ref<Component>>& list = lists_[depth_++];
        list.clear();
        return list;
    }
    void give() { --depth_; }

private:
    std::deque<std::vector<Ref<Component>>> lists_;  // growing keeps the lists in place
    size_t depth_ = 0;
};

TargetLists& targetLists() {
    static TargetLists lists;
    return lists;
}

}  // namespace

void sendToObject(SceneObject& object, Callback callback, std::string_view callbackName,
                  const std::function<void(Component&)>& deliver, MessageReach reach) {
    if (!object.activeInHierarchy()) return;
    TargetLists& lists = targetLists();
    std::vector<Ref<Component>>& targets = lists.take();
    for (const auto& c : object.components()) {
        const bool reached = reach == MessageReach::Started ? c->hasStarted() : c->created();
        if (reached && c->classInfo().defines(callback)) targets.emplace_back(*c);
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        Component* c = targets[i].get();
        if (c && c->object().activeInHierarchy()) guarded(c, callbackName, [&] { deliver(*c); });
    }
    lists.give();
}

}  // namespace engine
