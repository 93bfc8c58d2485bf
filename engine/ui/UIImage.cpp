/*
 * Guards the two image settings that a file can get wrong: the fill method is repaired once on
 * creation, the fill amount each time it is read.
 */
#include "engine/ui/UIImage.h"

#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine {

void UIImage::describe(ClassBuilder& b) {
    UIElement::describe(b);
    b.field("sprite", &UIImage::sprite);
    b.field("color", &UIImage::color);
    b.field("fillMethod", &UIImage::fillMethod);
    b.field("fillAmount", &UIImage::fillAmount_);
}

void UIImage::onCreated() {
    // Keeps the base step that gives the object its rect.
    UIElement::onCreated();
    const int method = static_cast<int>(fillMethod);
    if (method < 0 || method > static_cast<int>(FillMethod::Radial360)) {
        log().warning("image on \"" + object().name() + "\" has an unknown fill method " + std::to_string(method) +
                      "; filling horizontally");
        fillMethod = FillMethod::Horizontal;
    }
}

// The field can be filled from a file without the setter, so reading clamps too: 1.5 gives 1, and
// NaN shows the whole image.
float UIImage::fillAmount() const { return std::isnan(fillAmount_) ? 1.0f : mathf::clamp01(fillAmount_); }

void UIImage::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        log().warning("image on \"" + object().name() + "\" refused a fill amount that is not a number");
        // The earlier amount stays in place.
        return;
    }
    fillAmount_ = mathf::clamp01(amount);
}

}  // namespace engine
