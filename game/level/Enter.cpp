/*
 * Turns the player's entry into the win: the door closes, the dialogue starts, and the win is
 * noted both in the running game and in the preferences.
 */
#include "game/level/Enter.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameTrace.h"
#include "game/level/DocDoor.h"
#include "game/level/Doctor.h"

void Enter::describe(engine::ClassBuilder& b) {
    b.field("Door", &Enter::Door);
    b.field("Doctoer", &Enter::Doctoer);
}

void Enter::onTriggerEnter(engine::Collider& other) {
    if (!other.object().hasTag("Player")) return;
    engine::need(*this, Door, "Door").close();
    engine::need(*this, Doctoer, "Doctoer").Tstrat();
    // Deactivating the object does not end this call; the lines below still record the win.
    object().setActive(false);
    isOverGame = true;
    engine::preferences().setInt("IsOverGame", 1);
    GameTrace::won();
}
