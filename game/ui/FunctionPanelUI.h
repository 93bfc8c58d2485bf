#pragma once

#include "engine/core/Component.h"

// The settings page of health labels, language and help. So far: whether enemy health labels show.
class FunctionPanelUI : public engine::Component {
public:
    static constexpr const char* kClassName = "FunctionPanelUI";

    static inline bool isOpenHp = false;

    // Reads whether enemy health labels are shown ("HPUI" non-zero).
    static void InitInfo();
};
