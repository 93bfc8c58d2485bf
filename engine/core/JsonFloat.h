#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// A JSON number that prints as the shortest text reading back as the same float: 0.1f is
// written 0.1, not 0.10000000149011612. JSON has no infinities or NaN: those give null.
nlohmann::json jsonFloat(float value);

}  // namespace engine
