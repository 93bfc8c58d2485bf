#include "engine/animation/RotationConstraint.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

namespace engine {

void RotationConstraint::describe(ClassBuilder& b) {
    b.field("source", &RotationConstraint::source);
    b.field("weight", &RotationConstraint::weight);
}

void RotationConstraint::onStarted() { rest_ = transform().localRotation(); }

// At weight 0, or without a source to turn towards, the object is left to whatever else moves it
// (once back in its authored pose).
void RotationConstraint::onLateStep() {
    const Transform* towards = source.get();
    const float share = std::clamp(weight, 0.0f, 1.0f);
    if (!towards || share == 0.0f) {
        if (applied_) transform().setLocalRotation(rest_);
        applied_ = false;
        return;
    }
    transform().setLocalRotation(rest_);
    transform().setRotation(slerp(transform().rotation(), towards->rotation(), share));
    applied_ = true;
}

}  // namespace engine
