#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/WebAddressTable.h"

namespace engine {

// The desktop Linux machine the game runs on.
class SystemDevice final : public Device {
public:
    explicit SystemDevice(WebAddressTable table);
    ~SystemDevice() override;
    SystemDevice(const SystemDevice&) = delete;
    SystemDevice& operator=(const SystemDevice&) = delete;

    // A POSIX or BCP 47 locale name ("zh_CN.UTF-8", "zh-Hant", "en_US") to the language it names.
    static SystemLanguage languageFromLocale(std::string_view locale);

    LocalDateTime now() const override;
    // From the first set of LC_ALL, LC_MESSAGES and LANG.
    SystemLanguage language() const override;

    // A desktop window does not turn; the choice is only kept.
    void setOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
    ScreenOrientation orientation() const override { return orientation_; }

    void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }

    std::string platformName() const override { return "desktop-linux"; }

    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    // Hands the address to xdg-open without waiting for it.
    bool openWebAddress(std::string_view settingName) override;

    const WebAddressTable& table() const { return table_; }
    WebAddressTable& webAddresses() override { return table_; }

private:
    // Collects openers that have finished, without blocking.
    void reapOpeners();

    WebAddressTable table_;
    ScreenOrientation orientation_ = ScreenOrientation::Auto;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    bool quitRequested_ = false;
    std::vector<pid_t> openers_;
};

}  // namespace engine
