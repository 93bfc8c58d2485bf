/*
 * Keeps the list of web addresses that may be opened, keyed by setting name. fromSettings passes
 * text entries through set, which stores an address only if isWebAddress accepts it, so whatever
 * find returns has passed that check. Bad entries are logged and skipped one by one, and the rest
 * still load.
 */
#include "engine/device/WebAddressTable.h"

#include "engine/core/World.h"

namespace engine {

namespace {

constexpr size_t kMaxAddressLength = 2048;

char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is folded, so prefix must already be lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowered(text[i]) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebAddressTable::isWebAddress(std::string_view url) {
    if (url.size() > kMaxAddressLength) return false;
    for (char c : url) {
        // Bytes outside ASCII fail whether char is signed or not: they are either negative, and so
        // below the space, or above '~'.
        if (c <= ' ' || c > '~') return false;
    }
    std::string_view rest;
    if (startsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

WebAddressTable WebAddressTable::fromSettings(const nlohmann::json& settings) {
    WebAddressTable table;
    if (!settings.is_object()) {
        log().error("web addresses: the settings are not a JSON object");
        return table;
    }
    for (const auto& [name, value] : settings.items()) {
        if (!value.is_string()) {
            log().error("web address \"" + name + "\" left out: not a text value");
            continue;
        }
        // The result can be ignored because set logs its own refusals.
        table.set(name, value.get<std::string>());
    }
    return table;
}

bool WebAddressTable::set(std::string_view name, std::string_view url) {
    if (name.empty()) {
        log().error("web address refused: empty setting name");
        return false;
    }
    if (!isWebAddress(url)) {
        log().error("web address \"" + std::string(name) + "\" refused: not an http or https address: " +
                    std::string(url));
        return false;
    }
    // A name set again takes the newer address; a refused one leaves the earlier address in place.
    addresses_.insert_or_assign(std::string(name), std::string(url));
    return true;
}

std::optional<std::string> WebAddressTable::find(std::string_view name) const {
    const auto found = addresses_.find(name);
    if (found == addresses_.end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
