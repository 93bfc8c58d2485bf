#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/framework/GameTrace.h"
#include "game/level/CheackPlayerEntryDocRoom.h"
#include "game/level/DocDoor.h"
#include "game/level/DocRoom.h"
#include "game/level/Enter.h"
#include "game/player/InputT2.h"
#include "game/ui/MapPanel.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The game scene after its opening, with seven bosses brought in for the test in the second room.
class DocRoomSceneTest : public testsupport::GameSceneTest {
protected:
    static engine::SceneObject& find(const std::string& name) {
        engine::SceneObject* found = engine::findObject(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    static engine::SceneObject& childNamed(engine::SceneObject& parent, const std::string& name) {
        for (engine::Transform* c : parent.transform().children()) {
            if (c->object().name() == name) return c->object();
        }
        ADD_FAILURE() << parent.name() << " has no " << name;
        return parent;
    }

};

}  // namespace

// The way to the end: seven bosses die, the room appears at a slot and on the map, its locker
// brings up the keypad, the code typed by taps opens the door, and walking in wins.
TEST_F(DocRoomSceneTest, SevenBossDeathsTheLockerTheCodeAndTheEntranceWinTheGame) {
    std::vector<std::string> traced;
    engine::trace().watch([&](const engine::TraceEvent& event) {
        if (event.kind == GameTrace::kDocRoomPlaced || event.kind == GameTrace::kDoorOpened || event.kind == GameTrace::kWon) {
            traced.push_back(event.kind);
        }
    });
    installedPastFirstRunInTheLift();
    loadGameScene();
    untilPlayBegins();
    DocRoom& room = *engine::findComponent<DocRoom>();
    ASSERT_FALSE(room.isSpawnDocRoom);

    std::vector<HPController*> bosses;
    for (int i = 0; i < 7; ++i) {
        engine::SceneObject& boss = *engine::resources().loadCopy("Prefabs/Enemies/Zombie");
        boss.transform().setPosition({4.0f + static_cast<float>(i), 0, 11});
        boss.getComponent<Enemy>()->isBoss = true;
        bosses.push_back(boss.getComponent<HPController>());
    }
    frames(2);
    for (HPController* boss : bosses) boss->Harm(1e7f);
    frames(70);  // a boss pays, and tells the room, a second after its death
    ASSERT_TRUE(room.isSpawnDocRoom);
    EXPECT_TRUE(room.mapPanel->isdoc);
    EXPECT_TRUE(room.root->activeInHierarchy());

    engine::SceneObject& player = find("XR Origin 01");
    player.transform().setPosition(room.transform().transformPoint({0, 0, -1.8f}));
    player.transform().setRotation(room.transform().rotation());
    frames(2);
    tapOn(find("DocLocker"));
    frames(2 * 64 + 4);
    engine::SceneObject& keypad = find("DoorKeypad");
    ASSERT_TRUE(keypad.activeSelf());
    for (const char key : std::string("XVACCINE")) tapOn(childNamed(keypad, std::string(1, key)));
    EXPECT_FALSE(keypad.activeSelf());
    frames(3 * 64 + 4);
    DocDoor& door = *engine::findComponent<DocDoor>();
    EXPECT_NEAR(engine::distance(door.Door->position(), door.point->position()), 0.0f, 1e-3f);

    player.transform().setPosition(room.transform().transformPoint({0, 0, 1.4f}));
    frames(3);
    EXPECT_TRUE(Enter::isOverGame);
    EXPECT_EQ(engine::preferences().getInt("IsOverGame"), 1);
    EXPECT_EQ(traced, (std::vector<std::string>{GameTrace::kDocRoomPlaced, GameTrace::kDoorOpened, GameTrace::kWon}));
}

// A launch after a win: the lift's arrival starts the relaunch check, which clears the win once
// the player is outside the room.
TEST_F(DocRoomSceneTest, AfterAWinTheLiftsArrivalStartsTheCheckThatClearsIt) {
    installedPastFirstRunInTheLift();
    engine::preferences().setInt("IsOverGame", 1);
    loadGameScene();
    const CheackPlayerEntryDocRoom& check = *engine::findComponent<CheackPlayerEntryDocRoom>();
    EXPECT_FALSE(check.enabled());
    untilPlayBegins();
    EXPECT_TRUE(check.enabled());
    EXPECT_EQ(engine::preferences().getInt("IsOverGame"), 0);
}

// Each slot's wall piece closes the laboratory's wall until the room is placed there (its slot
// hidden); then the player walks in from the laboratory: nothing stands in the doorway, from a
// stride inside the laboratory's room to a stride into the doctor's (its door stands at the slot,
// the room behind it), and the laboratory's floor runs up to the door.
TEST_F(DocRoomSceneTest, EverySlotsWallPieceClosesTheWallUntilTheRoomOpensItsDoorway) {
    loadGameScene();
    frames(1);
    const DocRoom& room = *engine::findComponent<DocRoom>();
    std::vector<engine::SceneObject*> slots;
    for (const auto* group : {&room.wall1, &room.wall2, &room.wall4}) {
        for (const engine::Ref<engine::SceneObject>& slot : *group) slots.push_back(slot.get());
    }
    ASSERT_FALSE(slots.empty());
    const auto inTheDoorway = [](const engine::SceneObject& slot) {
        const engine::Transform& at = slot.transform();
        std::vector<std::string> names;
        for (const engine::Collider* c : engine::overlapBox(at.transformPoint({0, 1.2f, -0.25f}), {0.6f, 0.95f, 1.25f},
                                                            at.rotation(), engine::kAllLayers,
                                                            engine::TriggerHits::Ignore)) {
            names.push_back(c->object().name());
        }
        return names;
    };
    for (engine::SceneObject* slot : slots) {
        EXPECT_EQ(inTheDoorway(*slot), std::vector<std::string>{"WallPiece"}) << slot->transform().position().x;
    }
    for (engine::SceneObject* slot : slots) slot->setActive(false);
    frames(1);
    for (const engine::SceneObject* slot : slots) {
        const engine::Transform& at = slot->transform();
        SCOPED_TRACE(at.parent()->object().name() + "/" + slot->name());
        EXPECT_EQ(inTheDoorway(*slot), std::vector<std::string>{});
        engine::RayHit floor;
        EXPECT_TRUE(engine::raycast(at.transformPoint({0, 1, -1.2f}), {0, -1, 0}, 2, floor, engine::kAllLayers,
                                    engine::TriggerHits::Ignore));
    }
}
