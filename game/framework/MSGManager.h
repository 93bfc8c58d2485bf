#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {
class Collider;
}

// The one notification hub of the game. It lives for the whole run, across every reload of the
// game scene: listeners add their handlers when they start and take them out when destroyed.
// Every raise is traced under the event's name.
class MSGManager {
public:
    static MSGManager& Instance();

    engine::Event<> HIT{"HIT"};
    engine::Event<int> PointUp{"PointUp"};
    engine::Event<> restart{"restart"};
    engine::Event<engine::Collider*> GetGun{"GetGun"};
    engine::Event<engine::Collider*> Locker{"Locker"};
    engine::Event<> Canattack{"Canattack"};
    engine::Event<> BGM{"BGM"};
    engine::Event<> Dark{"Dark"};
    engine::Event<> Load{"Load"};
    engine::Event<int> open{"open"};
    engine::Event<const std::string&> passward{"passward"};
    engine::Event<bool> console{"console"};
    engine::Event<> Clean{"Clean"};
    engine::Event<> Stop{"Stop"};
    engine::Event<> ChangeLange{"ChangeLange"};
    engine::Event<> UiEnterAction{"UiEnterAction"};
    engine::Event<> UiExitAction{"UiExitAction"};
    engine::Event<bool> WeaponLazer{"WeaponLazer"};

private:
    MSGManager() = default;
};
