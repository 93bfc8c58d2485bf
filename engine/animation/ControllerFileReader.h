#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/ControllerDescription.h"

namespace engine {

// Reads the JSON of a controller file into its named parts, checking keys and value types.
// Names, ranges and references are checked when the parts are compiled.
class ControllerFileReader {
public:
    // A Failure "layer "Base": state "Run": "speed": ..." on the first fault.
    static ControllerDescription read(const nlohmann::json& document);
};

}  // namespace engine
