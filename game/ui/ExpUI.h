#pragma once

#include "engine/ui/RichTextLabel.h"
#include "game/ui/CreditCounter.h"

// The credits counter on a canvas.
class ExpUI : public CreditCounter<engine::RichTextLabel> {
public:
    static constexpr const char* kClassName = "ExpUI";
    static void describe(engine::ClassBuilder& b) { CreditCounter::describe(b); }
};
