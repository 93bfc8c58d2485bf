#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/WebAddressTable.h"

namespace engine {

// A deterministic machine for tests and headless runs: the clock and language are whatever they were
// set to, and nothing outside the process is touched.
class HeadlessDevice final : public Device {
public:
    // Starts at 2000-01-01 00:00:00, English, Auto orientation.
    explicit HeadlessDevice(WebAddressTable table = {});

    LocalDateTime now() const override { return now_; }
    void setNow(const LocalDateTime& now) { now_ = now; }
    // Moves the clock by whole days, keeping the time of day.
    void advanceDays(int days);

    SystemLanguage language() const override { return language_; }
    void setLanguage(SystemLanguage language) { language_ = language; }

    void setOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
    ScreenOrientation orientation() const override { return orientation_; }

    void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }

    std::string platformName() const override { return "headless"; }

    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // Records the address instead of opening it.
    bool openWebAddress(std::string_view settingName) override;
    const std::vector<std::string>& openedAddresses() const { return openedAddresses_; }

    WebAddressTable& table() { return table_; }
    WebAddressTable& webAddresses() override { return table_; }
    const WebAddressTable& table() const { return table_; }

private:
    WebAddressTable table_;
    LocalDateTime now_{{2000, 1, 1}, 0, 0, 0};
    SystemLanguage language_ = SystemLanguage::English;
    ScreenOrientation orientation_ = ScreenOrientation::Auto;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    bool quitRequested_ = false;
    std::vector<std::string> openedAddresses_;
};

}  // namespace engine
