#include "engine/core/ObjectMessages.h"

#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

void sendToObject(SceneObject& object, Callback callback, std::string_view callbackName,
                  const std::function<void(Component&)>& deliver, MessageReach reach) {
    if (!object.activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        const bool reached = reach == MessageReach::Started ? c->hasStarted() : c->created();
        if (reached && c->classInfo().defines(callback)) targets.emplace_back(*c);
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (c && c->object().activeInHierarchy()) guarded(c, callbackName, [&] { deliver(*c); });
    }
}

}  // namespace engine
