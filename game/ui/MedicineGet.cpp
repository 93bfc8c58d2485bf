/*
 * Rewrites its material's alpha every frame from the item's stored count, looked up under the
 * object's own name.
 */
#include "game/ui/MedicineGet.h"

#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

void MedicineGet::onCreated() { meshRenderer = object().getComponent<engine::MeshRenderer>(); }

void MedicineGet::onFrameStep() {
    const engine::PreferenceStore& store = engine::preferences();
    engine::Material& material = engine::need(*this, meshRenderer, "its MeshRenderer").material();
    color = material.color;
    color.a = kMissingAlpha;
    // Without a stored count the collider keeps the state it had; a stored 0 turns it off and
    // leaves the alpha at 0.5.
    if (store.hasKey(object().name())) {
        const bool inStock = store.getInt(object().name()) != 0;
        engine::need(*this, object().getComponent<engine::BoxCollider>(), "its BoxCollider").setEnabled(inStock);
        if (inStock) color.a = 1.0f;
    }
    material.color = color;
}
