/*
 * Ties each scene's name to its path, the boot scene first.
 */
#include "game/level/GameScenes.h"

#include "engine/data/SceneFile.h"

void GameScenes::registerAll() {
    engine::SceneFile::registerScene(kBootScene, "Scenes/Boot");
    engine::SceneFile::registerScene(kGameScene, "Scenes/Tamrin_big2");
}
