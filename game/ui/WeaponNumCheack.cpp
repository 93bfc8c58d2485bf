/*
 * Sets each slot image's alpha from Shop::Owned() whenever the component is enabled; a purchase
 * made while it stays enabled shows at the next enabling.
 */
#include "game/ui/WeaponNumCheack.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/ui/Shop.h"

void WeaponNumCheack::describe(engine::ClassBuilder& b) { b.field("weaponUIArr", &WeaponNumCheack::weaponUIArr); }

void WeaponNumCheack::onEnabled() {
    for (const engine::Ref<engine::UIImage>& slot : weaponUIArr) {
        // An empty entry ends the pass here, before the later slots are updated.
        engine::UIImage& image = engine::need(*this, slot, "weaponUIArr");
        image.color.a = Shop::Owned(image.object().name()) ? 1.0f : kNotOwnedAlpha;
    }
}
