/*
 * Keeps one table of layer names, built on first use, and turns names into layer numbers and bit
 * masks. A layer number out of range is ignored when setting and gives an empty name when reading.
 */
#include "engine/core/Layers.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount> defaultNames() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    return names;
}

}  // namespace

std::array<std::string, Layers::kCount>& Layers::names() {
    static std::array<std::string, kCount> table = defaultNames();
    return table;
}

void Layers::reset() { names() = defaultNames(); }

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Layers::name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

std::optional<int> Layers::find(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < kCount; ++i) {
        if (names()[static_cast<size_t>(i)] == name) return i;
    }
    return std::nullopt;
}

unsigned Layers::mask(std::initializer_list<std::string_view> layerNames) {
    unsigned m = 0;
    for (std::string_view n : layerNames) {
        // Layers 0 and 5 give 1 | 32 = 33.
        if (const auto layer = find(n)) m |= 1u << *layer;
    }
    return m;
}

}  // namespace engine
