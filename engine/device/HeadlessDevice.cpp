/*
 * Lets tests see which web addresses would have been opened: a setting name is looked up in the
 * table, and a valid address is appended to a list and logged.
 */
#include "engine/device/HeadlessDevice.h"

#include <optional>

#include "engine/core/World.h"

namespace engine {

HeadlessDevice::HeadlessDevice(WebAddressTable table) : table_(std::move(table)) {}

void HeadlessDevice::advanceDays(int days) { now_.date = now_.date.plusDays(days); }

bool HeadlessDevice::openWebAddress(std::string_view settingName) {
    const std::optional<std::string> url = table_.find(settingName);
    if (!url || !WebAddressTable::isWebAddress(*url)) {
        log().error("web address refused: no setting \"" + std::string(settingName) + "\"");
        return false;
    }
    // Repeated requests are appended again, so order and duplicates are kept.
    openedAddresses_.push_back(*url);
    log().info("opening web address " + *url);
    return true;
}

}  // namespace engine
