/*
 * Reduces a system language to one of two codes, with English as the fallback.
 */
#include "game/framework/_Tools.h"

std::string _Tools::GetLanguageCode(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ? "zh-CN" : "en";
}
