#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichTextLabel;
}

class InputT2;

// The unlock tip's question: the price and the name of the item chosen in the weapon menu, in the
// current language, written each time the tip is shown.
class GetEXP : public engine::Component {
public:
    static constexpr const char* kClassName = "GetEXP";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::RichTextLabel> t;
    int Exp = 0;         // the price shown
    std::string weapon;  // the item's display name
    engine::Ref<InputT2> ip;

    void onEnabled() override;

    // The question for that price and item name.
    static std::string Prompt(int price, const std::string& item, bool chinese);
};
