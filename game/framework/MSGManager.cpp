#include "game/framework/MSGManager.h"

#include <memory>

#include "engine/core/World.h"

MSGManager& MSGManager::Instance() {
    static std::unique_ptr<MSGManager> instance;
    if (!instance) {
        instance.reset(new MSGManager());
        // Tests start every case from a fresh hub.
        engine::addResetHook([] { instance.reset(new MSGManager()); });
    }
    return *instance;
}
