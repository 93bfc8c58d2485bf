/*
 * Ties a panel to the ChangeLange event from its start to its destruction.
 */
#include "game/ui/language/LanguagePanelBase.h"

#include "game/framework/MSGManager.h"

void LanguagePanelBase::onStarted() {
    MSGManager::Instance().ChangeLange.add(*this, &LanguagePanelBase::ChangeLanguage);
    // The event only reports later changes, so the first texts are written here.
    ChangeLanguage();
}

void LanguagePanelBase::onDestroyed() {
    // Names the same object and method as the add in onStarted, so that no call reaches a
    // destroyed panel.
    MSGManager::Instance().ChangeLange.remove(*this, &LanguagePanelBase::ChangeLanguage);
}
