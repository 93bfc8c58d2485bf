/*
 * Numbers keys and mouse buttons from zero without gaps, so that a value cast to an integer can
 * index a table sized by the matching constant. Count must stay last, since its own value is that
 * size.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Enter,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
inline constexpr size_t kMouseButtonCount = static_cast<size_t>(MouseButton::Count);

}  // namespace engine
