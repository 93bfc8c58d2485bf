#pragma once

#include <string>
#include <string_view>

#include "engine/device/WebAddressTable.h"

#include "engine/device/DateTime.h"

namespace engine {

enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Other };

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, Auto };

// What the game asks of the machine it runs on.
class Device {
public:
    virtual ~Device() = default;

    virtual LocalDateTime now() const = 0;
    virtual SystemLanguage language() const = 0;

    virtual void setOrientation(ScreenOrientation orientation) = 0;
    virtual ScreenOrientation orientation() const = 0;

    // The frame rate the host loop aims for; 0 or less lets it run uncapped.
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;

    virtual std::string platformName() const = 0;

    // Asks the host to close the application after this frame.
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;

    // Opens the address stored under this setting name in the web-address table; any other name is refused
    // (false, log line). Only http:// and https:// addresses are ever opened.
    virtual bool openWebAddress(std::string_view settingName) = 0;
    // The fixed table of addresses by setting name, filled from the settings at start.
    virtual WebAddressTable& webAddresses() = 0;
};

inline constexpr int kDefaultTargetFrameRate = 60;

}  // namespace engine
