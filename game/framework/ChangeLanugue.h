#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"

// The global language flag that every bilingual text reads: true shows Chinese, false English.
// Not stored: every launch starts from the edition's language.
class ChangeLanugue : public engine::Component {
public:
    static constexpr const char* kClassName = "ChangeLanugue";
    static void describe(engine::ClassBuilder& b);

    static inline engine::ClassStatic<bool> isChinese{false};

    // Flips the flag and tells every localized text.
    void LanguageChange();
    // Tells every localized text without flipping the flag.
    void ReLangae();
};
