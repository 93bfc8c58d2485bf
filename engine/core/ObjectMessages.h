#pragma once

#include <string_view>

#include "engine/core/ClassInfo.h"

namespace engine {

class Component;
class SceneObject;

// Which components of the object a message reaches (enabled or not).
enum class MessageReach {
    Created,
    Started,  // contacts: never before the component's started callback
};

// Engine side: calls deliver(component) for every component of an active object that the reach
// includes and whose class defines the callback, each behind its own failure boundary.
// Components added or removed by a delivery neither get nor miss one in this round.
void sendToObject(SceneObject& object, Callback callback, std::string_view callbackName,
                  const std::function<void(Component&)>& deliver, MessageReach reach = MessageReach::Created);

}  // namespace engine
