/*
 * Keeps one ComponentList per test function. The first request for a list fills it by a walk over
 * every scene object; from then on attached() offers each new component to the lists already made.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/Runtime.h"

namespace engine {

ComponentList& ComponentIndex::list(ComponentList::Test test) {
    std::unique_ptr<ComponentList>& slot = lists_[test];
    if (!slot) {
        slot = std::make_unique<ComponentList>(test);
        ComponentList& made = *slot;
        runtime().scenes.visitEveryObject([&made](SceneObject& object) {
            for (const auto& component : object.components()) {
                if (made.takes(*component)) made.add(*component);
            }
        });
    }
    return *slot;
}

void ComponentIndex::attached(Component& component) {
    for (auto& [test, list] : lists_) {
        if (list->takes(component)) list->add(component);
    }
}

}  // namespace engine
