#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ControllerDescription.h"

namespace engine {

// Checks a controller's named parts hold together (names unique and known, numbers finite and in
// range, types matching) and turns names into indexes.
class ControllerCompiler {
public:
    // A Failure "layer "Base": state "Run": ..." on the first fault.
    static std::unique_ptr<AnimatorController> compile(std::string path, const ControllerDescription& description);
};

}  // namespace engine
