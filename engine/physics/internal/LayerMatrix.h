#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::phys {

// Which pairs of the 32 layers collide; all of them to begin with.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

    static bool valid(int layer) { return layer >= 0 && layer < 32; }
    bool collide(int a, int b) const {
        return valid(a) && valid(b) && (rows_[static_cast<size_t>(a)] >> b & 1u) != 0;
    }
    void set(int a, int b, bool collide);
    // The layers that collide with this one, as a mask.
    uint32_t row(int layer) const { return valid(layer) ? rows_[static_cast<size_t>(layer)] : 0u; }

private:
    std::array<uint32_t, 32> rows_{};
};

}  // namespace engine::phys
