#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"

namespace engine {

// The shortest text that reads back as the same number: "4800", "0.05", "4999.5".
std::string numberText(float value);
std::string numberText(double value);
std::string numberText(int value);
// A vector as "(x, y, z)", each number as numberText writes it.
std::string vectorText(Vec3 value);
// Writes prefix and then the vector as vectorText does into text, reusing the storage it has: a
// text written every frame allocates only while it grows.
void writeVectorText(std::string& text, std::string_view prefix, Vec3 value);

// Locale-independent parsing of the whole text (surrounding spaces and a leading '+' allowed).
std::optional<float> parseFloat(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// As above, but a text that does not parse is a Failure that ends the current step.
float parseFloatOrFail(std::string_view text);
int parseIntOrFail(std::string_view text);

}  // namespace engine
