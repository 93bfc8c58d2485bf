#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"

// The settings page of health labels, language and help. So far: whether enemy health labels show.
class FunctionPanelUI : public engine::Component {
public:
    static constexpr const char* kClassName = "FunctionPanelUI";

    static inline engine::ClassStatic<bool> isOpenHp{false};

    // Reads whether enemy health labels are shown ("HPUI" non-zero).
    static void InitInfo();
};
