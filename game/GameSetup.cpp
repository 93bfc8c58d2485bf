#include "game/GameSetup.h"

#include "engine/Engine.h"
#include "engine/core/Layers.h"
#include "game/level/GameScenes.h"
#include "game/level/MainScene.h"

namespace {

void nameLayers() {
    engine::Layers::setName(5, "UI");
    engine::Layers::setName(8, "Player");
    engine::Layers::setName(9, "Level");
    engine::Layers::setName(10, "Enemy");
    engine::Layers::setName(11, "POST");
    engine::Layers::setName(12, "Cover");
    engine::Layers::setName(13, "LinkPoint");
}

void registerClasses() { engine::classOf<MainScene>(); }

}  // namespace

void GameSetup::registerAll() {
    nameLayers();
    registerClasses();
    GameScenes::registerAll();
}
