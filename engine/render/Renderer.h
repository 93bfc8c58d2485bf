#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace engine {

// What every drawn thing shares: a material, a world box for culling and whether any camera
// sees it. The render system tells the object's listening components when that changes.
class Renderer : public Component {
public:
    static void describe(ClassBuilder& b);

    // The material as authored. Changing it shows only until material() is first used.
    Material sharedMaterial;

    // This renderer's own material, copied from sharedMaterial on first use (or authored as
    // "material"; a copy of the renderer keeps it).
    Material& material();
    void setMaterial(const Material& material);
    bool hasOwnMaterial() const { return ownMaterial_.has_value(); }
    // What a front end draws with: the own material when there is one, else the shared one.
    const Material& drawnMaterial() const { return ownMaterial_ ? *ownMaterial_ : sharedMaterial; }

    // The world-space box around everything this renderer draws.
    virtual Bounds bounds() const = 0;
    // Inside some enabled camera's view as of the last visibility pass.
    bool isVisible() const;

protected:
    Renderer() = default;

    // A local box (centre, full size) carried through a transform into a world box.
    static Bounds boxInWorld(const Transform& space, Vec3 localCenter, Vec3 localSize);

private:
    friend class RenderSystem;

    std::optional<Material> ownMaterial_;
    mutable bool visible_ = false;
    mutable uint64_t checkedInPass_ = 0;
};

}  // namespace engine
