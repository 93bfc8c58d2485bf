/*
 * Registers the bone's authored local pose and trigger flag with the class builder, each under its
 * own field name.
 */
#include "game/enemies/ai/VigilAIRagdollData.h"

#include "engine/core/FieldCodec.h"

namespace VigilAISpace {

void VigilAIRagdollData::describe(engine::ClassBuilder& b) {
    b.field("originalPos", &VigilAIRagdollData::originalPos);
    b.field("originalRot", &VigilAIRagdollData::originalRot);
    b.field("originalIsTrigger", &VigilAIRagdollData::originalIsTrigger);
}

}  // namespace VigilAISpace
