#include "engine/core/JsonFloat.h"

#include <charconv>
#include <cmath>

#include "engine/core/NumberText.h"

namespace engine {

nlohmann::json jsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest the float's shortest text, which the writer then prints as that same text.
    const std::string text = numberText(value);
    double nearest = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return nearest;
}

}  // namespace engine
