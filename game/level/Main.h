#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/level/SetGlobalVolume.h"
#include "game/player/weapons/PistolState.h"

// The game scene's start-up: orientation, the edition's language and objects, the check of the
// level (its problems logged), the pistol's switch-in, the rig's place, the maker's logo, and on a
// first run the privacy panel with the world paused behind it.
class Main : public engine::Component {
public:
    static constexpr const char* kClassName = "Main";
    static void describe(engine::ClassBuilder& b);

    bool isOrvessa = true;
    engine::Ref<engine::SceneObject> ScretPanel;
    engine::Ref<engine::SceneObject> TOLVANEGObj;
    engine::Ref<engine::Transform> TolvaneGames;
    engine::Ref<engine::SceneObject> NurseObj;
    engine::Ref<engine::SceneObject> FemMutantObj;
    engine::Ref<engine::SceneObject> GeneratorObj;
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<PistolState> pistol;
    engine::Ref<SetGlobalVolume> setVolume;
    engine::Ref<engine::VideoPlayer> video;
    static inline engine::ClassStatic<bool> isPlayVideo{false};

    void onCreated() override;
    void onStarted() override;

    void EnableTolvaneGames();
    void DestorObj();
    engine::Routine videoPlay();
};
