/*
 * Enters four input components through classOf, then sets the pose driver's priority by class
 * name, which comes after its class has been entered.
 */
#include "engine/input/InputClasses.h"

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/RayInteractor.h"
#include "engine/input/TrackedPoseDriver.h"

namespace engine {

void registerInputClasses() {
    classOf<LocomotionProvider>();
    classOf<OnScreenJoystick>();
    classOf<RayInteractor>();
    classOf<TrackedPoseDriver>();
    ClassRegistry::instance().setPriority(TrackedPoseDriver::kClassName, TrackedPoseDriver::kPriority);
}

}  // namespace engine
