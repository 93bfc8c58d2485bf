#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
}

// A cabinet or drawer of the laboratory, opened once by the left-hand ray or a tap. So far only the
// doctor's-room locker (Docdoor): opening it shows the door keypad 2 s later and drops nothing. The
// swing, the sounds and the loot come with the lockers.
class Locker : public engine::Component {
public:
    static constexpr const char* kClassName = "Locker";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kConsoleDelay = 2.0f;  // seconds of game time

    bool Docdoor = false;
    bool firstTrigger = true;  // still closed
    engine::Ref<engine::Collider> c;  // its own collider, fetched at start

    void onStarted() override;
    void onDestroyed() override;

    // The ray or a tap chose this collider; only its own counts, and only once.
    void locker(engine::Collider* chosen);

private:
    engine::Routine console();
};
