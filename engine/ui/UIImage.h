#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Image.h"
#include "engine/render/Color.h"
#include "engine/ui/UIElement.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture on a canvas, tinted and shown in part by its fill amount (a bar, a dial).
class UIImage : public UIElement {
public:
    static constexpr const char* kClassName = "UIImage";
    static void describe(ClassBuilder& b);

    Ref<Image> sprite;
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::Horizontal;

    void onCreated() override;

    // Always within [0, 1], whatever a file set.
    float fillAmount() const;
    // Clamped into [0, 1]; a value that is not a number is refused.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
