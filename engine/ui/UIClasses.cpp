/*
 * Calls classOf once for each UI component class and drops the result, as only the registration is
 * wanted.
 */
#include "engine/ui/UIClasses.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchDragTurn.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace engine {

void registerUIClasses() {
    classOf<Canvas>();
    classOf<UIRect>();
    classOf<UIElement>();
    classOf<UIImage>();
    classOf<RichTextLabel>();
    classOf<Text3D>();
    classOf<Button>();
    classOf<Toggle>();
    classOf<ToggleGroup>();
    classOf<PointerEventTrigger>();
    // A new UI component class needs a line of its own in this list before scene files can name
    // it.
    classOf<TouchDragTurn>();
}

}  // namespace engine
