/*
 * Passes the spawn switch of SpawnNumberMgr to each spawner in spwn whenever a collider enters,
 * whichever collider it is; leaving the trigger changes nothing here.
 */
#include "game/enemies/spawning/RoomSet.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "game/enemies/spawning/SPAWN.h"
#include "game/enemies/spawning/SpawnNumberMgr.h"

void RoomSet::describe(engine::ClassBuilder& b) { b.field("spwn", &RoomSet::spwn); }

void RoomSet::onTriggerEnter(engine::Collider&) {
    const bool on = engine::need(*this, SpawnNumberMgr::instance, "SpawnNumberMgr").isSpanw;
    for (const engine::Ref<SPAWN>& spawner : spwn) engine::need(*this, spawner, "spwn").setEnabled(on);
}
