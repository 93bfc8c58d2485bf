/*
 * Registers Move by name with the class builder.
 */
#include "game/player/weapons/MissileMove.h"

void MissileMove::describe(engine::ClassBuilder& b) { b.method("Move", &MissileMove::Move); }
