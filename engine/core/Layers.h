#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers, set once by the game at start. Layer 0 is "Default".
class Layers {
public:
    static constexpr int kCount = 32;

    static void setName(int layer, std::string name);
    static const std::string& name(int layer);  // empty when unnamed or out of range
    static std::optional<int> find(std::string_view name);
    // A mask of the named layers; unknown names add nothing.
    static unsigned mask(std::initializer_list<std::string_view> names);
    // Back to "Default" alone (engine reset).
    static void reset();

private:
    static std::array<std::string, kCount>& names();
};

}  // namespace engine
