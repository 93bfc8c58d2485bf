/*
 * Builds the hub on first use, and again if its holder is found empty.
 */
#include "game/framework/MSGManager.h"

#include <memory>

#include "engine/core/ClassStatic.h"

MSGManager& MSGManager::Instance() {
    static engine::ClassStatic<std::unique_ptr<MSGManager>> instance;
    if (!instance.value()) instance = std::unique_ptr<MSGManager>(new MSGManager());
    return *instance.value();
}
