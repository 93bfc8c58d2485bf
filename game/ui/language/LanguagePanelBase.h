#pragma once

#include "engine/core/Component.h"

// The base of every localized panel: it writes the texts of the current language when it starts
// and again at every language change, for as long as it lives (hidden or not).
class LanguagePanelBase : public engine::Component {
public:
    // Subclasses that override either hook call the base's first.
    void onStarted() override;
    void onDestroyed() override;

    // Writes the current language's texts into the panel's text elements.
    virtual void ChangeLanguage() = 0;
};
