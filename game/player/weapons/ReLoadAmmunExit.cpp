#include "game/player/weapons/ReLoadAmmunExit.h"

#include "engine/core/FieldCodec.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/IChangeState.h"

void ReLoadAmmunExit::describe(engine::ClassBuilder& b) {
    b.field("pistol", &ReLoadAmmunExit::pistol);
    b.method("ExitAmmont", &ReLoadAmmunExit::ExitAmmont);
}

void ReLoadAmmunExit::ExitAmmont() {
    const InputT2* player = InputT2::Instance();
    const engine::Transform* weapon = player ? player->weaponInHand.get() : nullptr;
    IChangeState* machine = weapon ? IChangeState::FindOn(weapon->object()) : nullptr;
    if (machine) machine->ChangeState(E_State::Idle);
}
