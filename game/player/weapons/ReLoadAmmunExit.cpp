/*
 * Ends a reload from an animation event by asking the state component of the weapon then in hand
 * for Idle.
 */
#include "game/player/weapons/ReLoadAmmunExit.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/IChangeState.h"

void ReLoadAmmunExit::describe(engine::ClassBuilder& b) {
    b.field("pistol", &ReLoadAmmunExit::pistol);
    b.method("ExitAmmont", &ReLoadAmmunExit::ExitAmmont);
}

void ReLoadAmmunExit::ExitAmmont() {
    const InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    const engine::SceneObject& weapon = engine::need(player, player.weaponInHand, "weaponInHand").object();
    // The lookup goes by interface, so this is not tied to the pistol; the weapon's object must
    // carry an IChangeState.
    engine::need(*this, IChangeState::FindOn(weapon), "the weapon in hand's IChangeState").ChangeState(E_State::Idle);
}
