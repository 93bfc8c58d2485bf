/*
 * Clears the slots of watches still queued, so their stop() leaves this queue alone.
 */
#include "engine/core/PoseChanges.h"

namespace engine {

PoseChanges::~PoseChanges() {
    for (PoseWatch* watch : changed_) {
        if (watch) watch->slot_ = -1;
    }
}

}  // namespace engine
