/*
 * Lists the light's fields for scene files and repairs their values once the component is created.
 * Each check in onCreated stands alone, so one bad field is reset without touching the others.
 */
#include "engine/render/Light.h"

#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine {

namespace {

bool isNonNegative(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

void Light::describe(ClassBuilder& b) {
    b.field("type", &Light::type);
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("range", &Light::range);
    b.field("spotAngle", &Light::spotAngle);
}

void Light::onCreated() {
    const std::string where = "Light on \"" + object().name() + "\": ";
    // An enum can hold a number outside its named values, so each known kind is compared
    // explicitly.
    if (type != Type::Directional && type != Type::Point && type != Type::Spot) {
        log().warning(where + "unknown type " + std::to_string(static_cast<int>(type)) + ", using point");
        type = kDefaultType;
    }
    // Zero passes here and for range; NaN, infinity and negatives fall back to the default.
    if (!isNonNegative(intensity)) {
        log().warning(where + "intensity must be a finite number of at least 0");
        intensity = kDefaultIntensity;
    }
    if (!isNonNegative(range)) {
        log().warning(where + "range must be a finite number of at least 0");
        range = kDefaultRange;
    }
    // Both ends are excluded: 0 and 180 themselves are reset to 30.
    if (!(std::isfinite(spotAngle) && spotAngle > 0.0f && spotAngle < 180.0f)) {
        log().warning(where + "spot angle must lie between 0 and 180 degrees");
        spotAngle = kDefaultSpotAngle;
    }
}

}  // namespace engine
