#include "engine/input/InputClasses.h"

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"

namespace engine {

void registerInputClasses() {
    classOf<LocomotionProvider>();
    classOf<OnScreenJoystick>();
}

}  // namespace engine
