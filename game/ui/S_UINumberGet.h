#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichTextLabel;
class UIImage;
}  // namespace engine

// The stock of one item on a canvas: its count as text, and its image dimmed while none is left.
class S_UINumberGet : public engine::Component {
public:
    static constexpr const char* kClassName = "S_UINumberGet";
    static void describe(engine::ClassBuilder& b);

    std::string showName;  // the item
    engine::Ref<engine::UIImage> image;
    engine::Ref<engine::RichTextLabel> number;  // its own label
    float noPropAlpha = 0.2f;

    void onCreated() override;
    void onEnabled() override;
    void onFrameStep() override;

private:
    void showCount() const;
};
