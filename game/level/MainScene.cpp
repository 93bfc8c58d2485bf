/*
 * Waits one second after the start, then loads the game scene by a named delayed call.
 */
#include "game/level/MainScene.h"

#include "game/level/GameScenes.h"

void MainScene::describe(engine::ClassBuilder& b) { b.method("LoadScene", &MainScene::LoadScene); }

void MainScene::onStarted() { callLater("LoadScene", 1.0f); }

void MainScene::LoadScene() { engine::scenes().load(GameScenes::kGameScene); }
