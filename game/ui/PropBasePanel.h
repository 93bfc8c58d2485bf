#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RichTextLabel;
class UIImage;
}  // namespace engine

// The base of every slot of the weapon menu: an image named after its item, whose name label
// grows and lights up while a pointer rests on it.
class PropBasePanel : public engine::Component {
public:
    static void describe(engine::ClassBuilder& b);

    static constexpr float kRestingLabelScale = 0.8f;
    static constexpr float kPointedLabelScale = 1.1f;

    engine::Ref<engine::UIImage> imgProp;       // the slot's own image
    engine::Ref<engine::RichTextLabel> txtName;  // the child "name" when the scene sets none
    engine::Color enterColor{0.23f, 0.9f, 1.0f, 1.0f};
    engine::Color exitColor = engine::Color::white();

    // Subclasses that override a hook call the base's first.
    void onCreated() override;
    void onDisabled() override;

    virtual void EnterAction(const engine::PointerEventData& data);
    virtual void ExitAction(const engine::PointerEventData& data);

protected:
    PropBasePanel() = default;

    engine::RichTextLabel& nameLabel() const;
};
