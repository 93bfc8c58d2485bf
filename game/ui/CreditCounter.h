#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A credits counter: it shows the player's credits and counts every announced change up or down
// over `time` frames, one change after the other, its text grown while it counts. It keeps its own
// running total from the credits it read when it started, and ends each change on the exact total.
// Text is the element that shows it: a canvas label or a 3D text.
template <typename Text>
class CreditCounter : public engine::Component {
public:
    static void describe(engine::ClassBuilder& b);

    static constexpr float kCountingScale = 1.3f;

    int time = 20;  // frames per change
    engine::Ref<Text> t;
    float currentpoint = 0.0f;  // the total shown
    float upPoint = 0.0f;       // the change being counted
    std::deque<float> ups;      // the changes waiting

    // Subclasses that override a hook call the base's first.
    void onEnabled() override;
    void onStarted() override;
    void onDestroyed() override;

    void PointUpdate(int change);

private:
    // Once a frame; it ends with the object's activity and begins again when it is shown.
    engine::Routine counting();
    void show();
    void setTextScale(float scale);

    engine::RoutineHandle counting_;
};
