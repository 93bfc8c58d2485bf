/*
 * Gives a menu slot its pointer feedback by scaling and colouring one name label. Creation fixes
 * the colours, registers the enter and exit listeners and finds the label; after that the pointer
 * actions and the disable hook reach it through nameLabel. Creation must therefore run before any
 * of them when the scene links no label.
 */
#include "game/ui/PropBasePanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "game/framework/UIMgr.h"

namespace {

const engine::Color kEnterColor{0.23f, 0.9f, 1.0f, 1.0f};

void scaleLabel(engine::RichTextLabel& label, float scale) { label.transform().setLocalScale({scale, scale, scale}); }

}  // namespace

void PropBasePanel::describe(engine::ClassBuilder& b) { b.field("txtName", &PropBasePanel::txtName); }

// The colours are fixed, whatever a scene gave them.
void PropBasePanel::onCreated() {
    enterColor = kEnterColor;
    exitColor = engine::Color::white();
    imgProp = object().getComponent<engine::UIImage>();
    // The listeners call EnterAction and ExitAction as virtual methods, so a subclass override
    // such as the one in MedicineUI runs without registering again.
    const engine::Ref<PropBasePanel> self = *this;
    UIMgr::instance().AddUiEventListener(object(), engine::PointerEventType::Enter,
                                         [self](const engine::PointerEventData& data) { self->EnterAction(data); });
    UIMgr::instance().AddUiEventListener(object(), engine::PointerEventType::Exit,
                                         [self](const engine::PointerEventData& data) { self->ExitAction(data); });
    // A label linked by the scene wins; the child is searched for only when there is none.
    if (!txtName) {
        engine::Transform& label = engine::need(*this, transform().findChild("name"), "the child \"name\"");
        txtName = label.object().getComponent<engine::RichTextLabel>();
    }
    scaleLabel(nameLabel(), kRestingLabelScale);
}

// A slot that closes under the pointer may get no exit event, so the lit colour is taken back
// here.
void PropBasePanel::onDisabled() { nameLabel().color = exitColor; }

void PropBasePanel::EnterAction(const engine::PointerEventData&) {
    engine::RichTextLabel& label = nameLabel();
    scaleLabel(label, kPointedLabelScale);
    label.color = enterColor;
}

void PropBasePanel::ExitAction(const engine::PointerEventData&) {
    engine::RichTextLabel& label = nameLabel();
    scaleLabel(label, kRestingLabelScale);
    label.color = exitColor;
}

engine::RichTextLabel& PropBasePanel::nameLabel() const { return engine::need(*this, txtName, "txtName"); }
