// Sight and the contact check of the NPC-AI, run from its frame work. Neither takes a target yet:
// looking comes with the vision work, and until then a creature sees nothing.

#include "game/enemies/ai/VigilAI.h"

void VigilAI::VisionCheck() {}

void VigilAI::SurroundingsCheck() {}
