#pragma once

#include <map>
#include <memory>

#include "game/player/weapons/BaseState.h"
#include "game/player/weapons/WeaponStateEnums.h"

// The state machine of one weapon state component: the states it holds by value, the current
// one, and the change between them. It owns its states.
class ChangeStateMgr {
public:
    ChangeStateMgr() = default;
    ChangeStateMgr(const ChangeStateMgr&) = delete;
    ChangeStateMgr& operator=(const ChangeStateMgr&) = delete;

    // The first registration of a value stays; a later one is dropped.
    void AddState(E_State state, std::unique_ptr<BaseState> stateBase);
    // Leaves the current state and enters the one registered under the value, also when it is
    // the current one. A value that is not registered changes nothing. An OnEnter may itself
    // change state; that change runs to completion inside it.
    void SetState(E_State state);
    // The current state's frame step.
    void OnUpdate();

    BaseState* CurrentState() const { return currentStateBase; }
    BaseState* StateOf(E_State state) const;

private:
    BaseState* currentStateBase = nullptr;
    E_State stateType = E_State::Idle;  // not used
    std::map<E_State, std::unique_ptr<BaseState>> allStateDic;
};
