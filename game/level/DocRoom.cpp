/*
 * Counts Load events and, from the eighth call on, tries to place the hidden room at a random wall
 * slot. Load does the counting and place the choosing, and place has copyWall build the new wall
 * piece before it moves the room. walls and wall share one index, so the slot group drawn also
 * picks the template that fits it.
 */
#include "game/level/DocRoom.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"
#include "game/ui/MapPanel.h"

void DocRoom::describe(engine::ClassBuilder& b) {
    b.field("wall1", &DocRoom::wall1);
    b.field("wall2", &DocRoom::wall2);
    b.field("wall4", &DocRoom::wall4);
    b.field("wall", &DocRoom::wall);
    b.field("currentWall", &DocRoom::currentWall);
    b.field("root", &DocRoom::root);
    b.field("mr", &DocRoom::mr);
    b.field("mapPanel", &DocRoom::mapPanel);
    b.field("count", &DocRoom::count);
    b.field("isSpawnDocRoom", &DocRoom::isSpawnDocRoom);
}

void DocRoom::onStarted() {
    MSGManager::Instance().Load.add(*this, &DocRoom::Load);
    // wall1 stands at entries 0, 3 and 4 and wall4 at 2 and 5, so templates 0, 3 and 4 all go with
    // slots from wall1. The lists are copied, so later changes to wall1, wall2 or wall4 do not
    // show here.
    walls = {wall1, wall2, wall4, wall1, wall1, wall4};
    Load();
}

void DocRoom::onDestroyed() { MSGManager::Instance().Load.remove(*this, &DocRoom::Load); }

void DocRoom::Load() {
    if (isSpawnDocRoom) return;
    ++count;
    if (count < kCallsToPlace) return;
    place();
}

void DocRoom::place() {
    const int a = engine::randomSource().range(0, static_cast<int>(walls.size()));
    const std::vector<engine::Ref<engine::SceneObject>>& slots = walls[static_cast<size_t>(a)];
    // An empty group has no place to offer: the room stays hidden, and the next boss death draws again.
    if (slots.empty()) {
        engine::log().warning("DocRoom on \"" + object().name() + "\": slot group " + std::to_string(a) +
                              " is empty; the room is not placed");
        return;
    }
    const int b = engine::randomSource().range(0, static_cast<int>(slots.size()));
    // Checked before anything is revealed, so a template list of the wrong length leaves the room
    // hidden.
    if (wall.size() != walls.size()) throw engine::MissingLink(*this, "wall");

    engine::need(*this, mapPanel, "mapPanel").isdoc = true;
    engine::need(*this, mr, "mr").setEnabled(true);
    engine::need(*this, root, "root").setActive(true);
    copyWall(engine::need(*this, wall[static_cast<size_t>(a)], "wall"));
    engine::need(*this, currentWall, "currentWall").setActive(false);

    engine::SceneObject& slot = engine::need(*this, slots[static_cast<size_t>(b)], "the wall slot");
    transform().setPosition(slot.transform().position());
    transform().setRotation(slot.transform().rotation());
    // Hidden only after the room has taken over its position and rotation, so the room stands in
    // for this piece of wall.
    slot.setActive(false);
    isSpawnDocRoom = true;
    GameTrace::docRoomPlaced(slot);
}

void DocRoom::copyWall(const engine::SceneObject& original) const {
    const engine::Transform& own = engine::need(*this, currentWall, "currentWall").transform();
    // Decided by exact name, so renaming the template changes how it is placed. The unturned piece
    // gets zero local angles and so faces as the room does; the others take currentWall's rotation
    // and go under root.
    const bool unturned = original.name() == kUnturnedWall;
    const engine::Quat turn = unturned ? engine::Quat::identity() : own.rotation();
    engine::SceneObject& copy = engine::instantiate(original, own.position(), turn, &transform());
    copy.setActive(true);
    if (unturned) {
        copy.transform().setLocalEulerAngles({0, 0, 0});
    } else {
        copy.transform().setParent(&engine::need(*this, root, "root").transform(), true);
    }
}
