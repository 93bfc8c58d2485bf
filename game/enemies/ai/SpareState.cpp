/*
 * Binds the members of a spare state to their record field names; a name changed here no longer
 * matches records that were written with the old one.
 */
#include "game/enemies/ai/SpareState.h"

namespace VigilAISpace {

void SpareState::describeRecord(engine::RecordFields<SpareState>& f) {
    f.field("stateName", &SpareState::stateName);
    f.field("animsToPlay", &SpareState::animsToPlay);
    f.field("animT", &SpareState::animT);
    f.field("playAudio", &SpareState::playAudio);
    f.field("audiosToPlay", &SpareState::audiosToPlay);
    f.field("exitMethod", &SpareState::exitMethod);
    f.field("exitTimer", &SpareState::exitTimer);
    f.field("enterEvent", &SpareState::enterEvent);
    f.field("exitEvent", &SpareState::exitEvent);
}

}  // namespace VigilAISpace
