#pragma once

#include <optional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/render/Bloom.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Vignette.h"

namespace engine {

// Full-screen effects applied while the camera is inside the volume (everywhere when global).
// An effect the volume does not override is absent. A scene file names the overrides it has
// as fields: "bloom", "vignette" and "colorAdjustments", each an object of the effect's values
// (see RenderFieldCodecs.h) or null; a field left out means no override.
class PostProcessVolume : public Component {
public:
    static constexpr const char* kClassName = "PostProcessVolume";
    static void describe(ClassBuilder& b);

    bool isGlobal = true;
    float weight = 1.0f;    // 0..1, how much of the volume applies
    float priority = 0.0f;  // higher wins where volumes overlap

    // The override of that effect (Bloom, Vignette or ColorAdjustments), or nullptr when the
    // volume has none. A present override may still be switched off by its active flag.
    template <typename Effect>
    Effect* findOverride() {
        auto& slot = slotOf<Effect>(*this);
        return slot ? &*slot : nullptr;
    }
    template <typename Effect>
    const Effect* findOverride() const {
        const auto& slot = slotOf<Effect>(*this);
        return slot ? &*slot : nullptr;
    }
    // The existing override, or a new one with default values.
    template <typename Effect>
    Effect& addOverride() {
        auto& slot = slotOf<Effect>(*this);
        if (!slot) slot.emplace();
        return *slot;
    }
    template <typename Effect>
    void removeOverride() {
        slotOf<Effect>(*this).reset();
    }

    Bloom* bloom() { return findOverride<Bloom>(); }
    Vignette* vignette() { return findOverride<Vignette>(); }
    ColorAdjustments* colorAdjustments() { return findOverride<ColorAdjustments>(); }

private:
    // The member holding that effect, const or not as the volume is.
    template <typename Effect, typename Volume>
    static auto& slotOf(Volume& volume) {
        if constexpr (std::is_same_v<Effect, Bloom>) {
            return volume.bloom_;
        } else if constexpr (std::is_same_v<Effect, Vignette>) {
            return volume.vignette_;
        } else {
            static_assert(std::is_same_v<Effect, ColorAdjustments>, "not a post-processing effect");
            return volume.colorAdjustments_;
        }
    }

    std::optional<Bloom> bloom_;
    std::optional<Vignette> vignette_;
    std::optional<ColorAdjustments> colorAdjustments_;
};

}  // namespace engine
