/*
 * Exposes the fields of a 3D text and, on creation, replaces an anchor or font size that cannot be
 * used, with a log line for each. Values assigned later are not checked here.
 */
#include "engine/ui/Text3D.h"

#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine {

void Text3D::describe(ClassBuilder& b) {
    b.field("text", &Text3D::text);
    b.field("color", &Text3D::color);
    b.field("fontSize", &Text3D::fontSize);
    b.field("anchor", &Text3D::anchor);
}

void Text3D::onCreated() {
    const int value = static_cast<int>(anchor);
    // An enum read as a number may lie outside its names; this test needs LowerRight to stay last.
    if (value < 0 || value > static_cast<int>(TextAnchor::LowerRight)) {
        log().warning("3D text on \"" + object().name() + "\" has an unknown anchor " + std::to_string(value) +
                      "; using the middle centre");
        anchor = TextAnchor::MiddleCenter;
    }
    // Written as a negated comparison so that NaN is caught too; isfinite catches infinity.
    if (!(fontSize > 0.0f) || !std::isfinite(fontSize)) {
        log().warning("3D text on \"" + object().name() + "\" has a font size that is not a positive number; using 1");
        fontSize = 1.0f;
    }
}

}  // namespace engine
