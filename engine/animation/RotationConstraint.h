#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace engine {

// Turns its object towards the rotation of a source, by a weight: at 0 the object keeps the pose it
// was authored in, at 1 it takes the source's rotation, between the two a blend. Applied late in
// every frame, after the animation has played.
class RotationConstraint : public Component {
public:
    static constexpr const char* kClassName = "RotationConstraint";
    static void describe(ClassBuilder& b);

    Ref<Transform> source;
    float weight = 0.0f;  // 0 to 1; values outside are held to it

    void onStarted() override;
    void onLateStep() override;

private:
    Quat rest_;             // the local rotation as authored
    bool applied_ = false;  // the last late step turned the object
};

}  // namespace engine
