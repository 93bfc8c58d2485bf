#include "game/ui/PlayerUIBack.h"

void PlayerUIBack::onCreated() { instance = this; }

void PlayerUIBack::UpdateWeaponStatus() {}
