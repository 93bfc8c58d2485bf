/*
 * Both methods raise the same ChangeLange event; only LanguageChange alters the flag.
 */
#include "game/framework/ChangeLanugue.h"

#include "engine/core/World.h"
#include "game/framework/MSGManager.h"

void ChangeLanugue::describe(engine::ClassBuilder& b) {
    b.method("LanguageChange", &ChangeLanugue::LanguageChange);
    b.method("ReLangae", &ChangeLanugue::ReLangae);
}

void ChangeLanugue::LanguageChange() {
    // Flipped before the event, so a listener reading it then gets the new language.
    isChinese = !isChinese;
    MSGManager::Instance().ChangeLange.raise();
    engine::log().info(std::string("nowLanguageisChinese:") + (isChinese ? "True" : "False"));
}

void ChangeLanugue::ReLangae() { MSGManager::Instance().ChangeLange.raise(); }
