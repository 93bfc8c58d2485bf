/*
 * Keeps the matrix symmetric by writing both rows: set(2, 5, false) clears bit 5 of row 2 and bit
 * 2 of row 5.
 */
#include "engine/physics/internal/LayerMatrix.h"

namespace engine::phys {

void LayerMatrix::set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    const auto ua = static_cast<size_t>(a);
    const auto ub = static_cast<size_t>(b);
    if (collide) {
        rows_[ua] |= 1u << b;
        rows_[ub] |= 1u << a;
    } else {
        rows_[ua] &= ~(1u << b);
        rows_[ub] &= ~(1u << a);
    }
}

}  // namespace engine::phys
