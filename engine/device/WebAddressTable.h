#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The only web addresses the game may open, by setting name. Filled from the settings at start.
class WebAddressTable {
public:
    // An http:// or https:// address with a host, in printable ASCII without spaces (at most 2048 bytes).
    static bool isWebAddress(std::string_view url);

    // From a settings object of name -> address; entries that are not web addresses are logged and left out.
    static WebAddressTable fromSettings(const nlohmann::json& settings);

    // False (with a log line) for an empty name or an address that is not a web address.
    bool set(std::string_view name, std::string_view url);
    std::optional<std::string> find(std::string_view name) const;
    size_t size() const { return addresses_.size(); }

private:
    std::map<std::string, std::string, std::less<>> addresses_;
};

}  // namespace engine
