/*
 * Keeps weapon states by key and passes the frame step to the current one. Until a first SetState
 * succeeds there is no current state, and OnUpdate does nothing.
 */
#include "game/player/weapons/ChangeStateMgr.h"

void ChangeStateMgr::AddState(E_State state, std::unique_ptr<BaseState> stateBase) {
    allStateDic.try_emplace(state, std::move(stateBase));
}

void ChangeStateMgr::SetState(E_State state) {
    BaseState* next = StateOf(state);
    if (!next) return;
    if (currentStateBase) currentStateBase->OnExit();
    // Switched before OnEnter, so a nested SetState leaves this new state, not the old one again,
    // and its choice stands afterwards.
    currentStateBase = next;
    next->OnEnter();
}

void ChangeStateMgr::OnUpdate() {
    if (currentStateBase) currentStateBase->OnUpdate();
}

BaseState* ChangeStateMgr::StateOf(E_State state) const {
    const auto it = allStateDic.find(state);
    return it == allStateDic.end() ? nullptr : it->second.get();
}
