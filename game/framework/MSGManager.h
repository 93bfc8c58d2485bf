#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {
class Collider;
}

// The one notification hub of the game. It lives for the whole run, across every reload of the
// game scene: listeners add their handlers when they start and take them out when destroyed.
class MSGManager {
public:
    static MSGManager& Instance();

    engine::Event<> HIT;
    engine::Event<int> PointUp;
    engine::Event<> restart;
    engine::Event<engine::Collider*> GetGun;
    engine::Event<engine::Collider*> Locker;
    engine::Event<> Canattack;
    engine::Event<> BGM;
    engine::Event<> Dark;
    engine::Event<> Load;
    engine::Event<int> open;
    engine::Event<const std::string&> passward;
    engine::Event<bool> console;
    engine::Event<> Clean;
    engine::Event<> Stop;
    engine::Event<> ChangeLange;
    engine::Event<> UiEnterAction;
    engine::Event<> UiExitAction;
    engine::Event<bool> WeaponLazer;

private:
    MSGManager() = default;
};
