/*
 * Sets the alpha of an item's model in every frame step, using the object's own name as the key
 * for stock or ownership.
 */
#include "game/ui/WeaponGet.h"

#include <string>

#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/Shop.h"

void WeaponGet::onCreated() { meshRenderer = object().getComponent<engine::MeshRenderer>(); }

void WeaponGet::onFrameStep() {
    const std::string& item = object().name();
    // The medicine test matches part of the name, so "MedicineBig" would be counted too.
    const bool counted = item == "Grenade" || item.find("Medicine") != std::string::npos;
    const bool present = counted ? engine::preferences().getInt(item) > 0 : Shop::Owned(item);
    engine::Material& material = engine::need(*this, meshRenderer, "its MeshRenderer").material();
    // Reads the current colour first, so only the alpha changes.
    color = material.color;
    color.a = present ? 1.0f : kMissingAlpha;
    material.color = color;
}
