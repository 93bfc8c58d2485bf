/*
 * Holds a colour as four floats, with named constants, comparison and per-channel products that
 * can be used in constant expressions. No operator clamps its result.
 */
#pragma once

namespace engine {

// A linear RGBA colour, each channel nominally in [0, 1] (values above 1 are allowed for HDR).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // Opaque by default, so a default Color equals black() and not clear().
    float a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Compares exactly, without a tolerance, and a NaN channel makes a colour unequal even to itself.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }
// Channel by channel.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled too: white() * 0.5f has an alpha of 0.5.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

// t clamped to [0, 1].
Color lerp(Color from, Color to, float t);
Color lerpUnclamped(Color from, Color to, float t);
bool isFinite(Color c);

}  // namespace engine
