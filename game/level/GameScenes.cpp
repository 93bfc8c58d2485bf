#include "game/level/GameScenes.h"

#include "engine/Engine.h"
#include "game/level/MainScene.h"

void GameScenes::registerAll() {
    engine::scenes().add(kBootScene, [] { engine::createObject("MainScene").addComponent<MainScene>(); });
    // The laboratory's content arrives with the scene files; until then the scene is empty.
    engine::scenes().add(kGameScene, [] {});
}
