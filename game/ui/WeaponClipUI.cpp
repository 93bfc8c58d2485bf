#include "game/ui/WeaponClipUI.h"

void WeaponClipUI::onCreated() { instance = this; }

void WeaponClipUI::UpdateWeaponStatus() {}
