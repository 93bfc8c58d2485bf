#include "engine/input/InputClasses.h"

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/RayInteractor.h"

namespace engine {

void registerInputClasses() {
    classOf<LocomotionProvider>();
    classOf<OnScreenJoystick>();
    classOf<RayInteractor>();
}

}  // namespace engine
