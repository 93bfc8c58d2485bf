#pragma once

#include <string>

// The settings panels' health-label button names the action it does: " HP OFF" while the
// creatures' health labels are shown, " HP ON" while they are hidden, in either language.
class HealthLabel {
public:
    HealthLabel() = delete;

    // The label's text in the current language for the same state; any other text stays as it is.
    static std::string inCurrentLanguage(const std::string& shown);
};
