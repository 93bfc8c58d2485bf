#pragma once

#include <string_view>

#include "engine/core/ClassInfo.h"

namespace engine {

class Component;
class SceneObject;

// Engine side: calls deliver(component) for every created component of an active object whose
// class defines the callback (enabled or not), each behind its own failure boundary.
// Components added or removed by a delivery neither get nor miss one in this round.
void sendToObject(SceneObject& object, Callback callback, std::string_view callbackName,
                  const std::function<void(Component&)>& deliver);

}  // namespace engine
