#include "game/level/Locker.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/MSGManager.h"

void Locker::describe(engine::ClassBuilder& b) {
    b.field("Docdoor", &Locker::Docdoor);
    b.field("firstTrigger", &Locker::firstTrigger);
}

void Locker::onStarted() {
    c = getComponent<engine::Collider>();
    MSGManager::Instance().Locker.add(*this, &Locker::locker);
}

void Locker::onDestroyed() { MSGManager::Instance().Locker.remove(*this, &Locker::locker); }

void Locker::locker(engine::Collider* chosen) {
    if (chosen == nullptr || chosen != c.get() || !firstTrigger) return;
    firstTrigger = false;
    if (Docdoor) startRoutine(console());
}

engine::Routine Locker::console() {
    co_await engine::waitSeconds(kConsoleDelay);
    MSGManager::Instance().console.raise(true);
}
