/*
 * Animates a credit total from a queue: PointUpdate only appends a change, and the routine started
 * by onEnabled takes changes off the front and spreads each over several frames. Only that routine
 * moves the total after the start.
 */
#include "game/ui/CreditCounter.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/data/Data.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/framework/MSGManager.h"

template <typename Text>
void CreditCounter<Text>::describe(engine::ClassBuilder& b) {
    b.field("time", &CreditCounter::time);
    b.field("t", &CreditCounter::t);
}

template <typename Text>
void CreditCounter<Text>::onEnabled() {
    // The guard keeps two routines from drawing on the same queue.
    if (!counting_) counting_ = startRoutine(counting());
}

template <typename Text>
void CreditCounter<Text>::onStarted() {
    MSGManager::Instance().PointUp.add(*this, &CreditCounter::PointUpdate);
    currentpoint = static_cast<float>(engine::preferences().getInt("Point"));
    show();
}

template <typename Text>
void CreditCounter<Text>::onDestroyed() {
    // Pairs with the add in onStarted, so no announcement is sent to a destroyed counter.
    MSGManager::Instance().PointUp.remove(*this, &CreditCounter::PointUpdate);
}

template <typename Text>
void CreditCounter<Text>::PointUpdate(int change) {
    ups.push_back(static_cast<float>(change));
}

template <typename Text>
engine::Routine CreditCounter<Text>::counting() {
    while (true) {
        if (ups.empty()) {
            // Reached only once the queue is empty, so the text stays grown between back-to-back
            // changes.
            setTextScale(1.0f);
        } else {
            setTextScale(kCountingScale);
            upPoint = ups.front();
            ups.pop_front();
            const float from = currentpoint;
            // A time of zero or less counts as one step, which also avoids a division by zero.
            const int steps = std::max(time, 1);
            // From 100, a change of 50 over 20 steps adds 2.5 a frame, and step 20 sets 150.
            for (int step = 1; step <= steps; ++step) {
                // Twenty float steps may miss the total by one: the last step lands on it.
                currentpoint = step == steps ? from + upPoint : currentpoint + upPoint / static_cast<float>(steps);
                show();
                // The last step leaves its wait to the outer loop, so a change takes exactly
                // `steps` frames.
                if (step < steps) {
                    engine::Wait next = engine::waitFrame();
                    co_await next;
                }
            }
        }
        engine::Wait next = engine::waitFrame();
        co_await next;
    }
}

template <typename Text>
void CreditCounter<Text>::show() {
    // The cast drops the fraction: 102.5 shows as 102.
    engine::need(*this, t, "t").text = engine::numberText(static_cast<int>(currentpoint));
}

template <typename Text>
void CreditCounter<Text>::setTextScale(float scale) {
    engine::need(*this, t, "t").transform().setLocalScale({scale, scale, scale});
}

// The member bodies are not in the header, so each text type needs an instance here to link.
template class CreditCounter<engine::RichTextLabel>;
template class CreditCounter<engine::Text3D>;
