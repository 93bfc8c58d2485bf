/*
 * Caches the stored setting in a class-wide flag; zero means hidden.
 */
#include "game/ui/FunctionPanelUI.h"

#include "engine/data/Data.h"

void FunctionPanelUI::InitInfo() { isOpenHp = engine::preferences().getInt("HPUI") != 0; }
