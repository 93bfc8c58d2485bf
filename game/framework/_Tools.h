#pragma once

#include <string>

#include "engine/device/Device.h"

class _Tools {
public:
    // "zh-CN" for Chinese and Chinese Simplified, "en" for every other language.
    static std::string GetLanguageCode(engine::SystemLanguage language);
};
