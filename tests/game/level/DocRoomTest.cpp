#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/MSGManager.h"
#include "game/level/DocRoom.h"
#include "game/ui/MapPanel.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"

namespace {

// A hidden room beside three slot groups of two, three and one slots, and six wall templates of
// which the third is the unturned "DocWall_04".
class DocRoomTest : public testsupport::GameSceneTest {
protected:
    DocRoom* room = nullptr;
    MapPanel* map = nullptr;
    engine::SceneObject* own = nullptr;
    std::vector<engine::SceneObject*> slots;  // every slot, group by group

    static engine::SceneObject& childOf(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& made = engine::createObject(name);
        made.transform().setParent(&parent.transform(), false);
        return made;
    }

    std::vector<engine::Ref<engine::SceneObject>> group(const std::string& name, int size) {
        std::vector<engine::Ref<engine::SceneObject>> made;
        for (int i = 0; i < size; ++i) {
            engine::SceneObject& slot = engine::createObject(name + "_" + std::to_string(i));
            slot.transform().setPosition({10.0f * static_cast<float>(slots.size()), 0, 5});
            slot.transform().setEulerAngles({0, 30.0f * static_cast<float>(slots.size()), 0});
            slots.push_back(&slot);
            made.push_back(&slot);
        }
        return made;
    }

    void build(int firstGroupSize = 2) {
        engine::SceneObject& roomObject = engine::createObject("DocRoom");
        room = &roomObject.addComponent<DocRoom>();
        room->mr = &roomObject.addComponent<engine::MeshRenderer>();
        room->mr->setEnabled(false);
        engine::SceneObject& contents = childOf(roomObject, "Root");
        contents.setActive(false);
        room->root = &contents;
        own = &childOf(roomObject, "OwnWall");
        own->transform().setLocalPosition({0, 1, 4});
        own->transform().setLocalEulerAngles({0, 90, 0});
        room->currentWall = own;
        map = &engine::createObject("Map").addComponent<MapPanel>();
        room->mapPanel = map;
        room->wall1 = group("wall1", firstGroupSize);
        room->wall2 = group("wall2", 3);
        room->wall4 = group("wall4", 1);
        engine::SceneObject& templates = engine::createObject("Templates");
        for (const char* name : {"DocWall_01", "DocWall_02", "DocWall_04", "DocWall_01b", "DocWall_01c", "DocWall_04b"}) {
            engine::SceneObject& piece = childOf(templates, name);
            piece.setActive(false);
            room->wall.push_back(&piece);
        }
    }

    // The copy of a wall template under the room, wherever it went.
    static engine::SceneObject* copyOf(const std::string& name) { return engine::findObject(name + "(Clone)"); }

    static void bossDeaths(int count) {
        for (int i = 0; i < count; ++i) MSGManager::Instance().Load.raise();
    }
};

// The group each template entry draws its slot from, by the template's index.
const int kGroupOfEntry[] = {0, 1, 2, 0, 0, 2};
const int kFirstSlotOfGroup[] = {0, 2, 5};

class DocRoomPlacementTest : public DocRoomTest, public ::testing::WithParamInterface<uint64_t> {};

}  // namespace

// The room's own start and seven boss deaths place it once: at the slot drawn from the group
// that belongs to the drawn wall piece, which replaces the room's own wall.
TEST_P(DocRoomPlacementTest, TheSeventhBossDeathPlacesTheRoomAtADrawnSlotOfItsWallPiecesGroup) {
    {
        const uint64_t seed = GetParam();
        build();
        engine::randomSource().setSeed(seed);
        engine::Random draws(seed);
        const int a = draws.range(0, 6);
        const int groupSizes[] = {2, 3, 1};
        const int b = draws.range(0, groupSizes[kGroupOfEntry[a]]);
        frames(2);  // started: the room's own call

        bossDeaths(6);
        EXPECT_FALSE(room->isSpawnDocRoom);
        EXPECT_FALSE(room->root->activeSelf());
        bossDeaths(1);
        ASSERT_TRUE(room->isSpawnDocRoom);

        const engine::SceneObject& slot = *slots[static_cast<size_t>(kFirstSlotOfGroup[kGroupOfEntry[a]] + b)];
        EXPECT_TRUE(engine::near(room->transform().position(), slot.transform().position()));
        EXPECT_TRUE(engine::sameRotation(room->transform().rotation(), slot.transform().rotation()));
        EXPECT_FALSE(slot.activeSelf());
        EXPECT_FALSE(own->activeSelf());
        EXPECT_TRUE(room->mr->enabled());
        EXPECT_TRUE(room->root->activeSelf());
        EXPECT_TRUE(map->isdoc);

        const std::string piece = room->wall[static_cast<size_t>(a)]->name();
        const engine::SceneObject* copy = copyOf(piece);
        ASSERT_NE(copy, nullptr) << piece;
        EXPECT_TRUE(engine::near(copy->transform().position(), own->transform().position()));
        if (piece == "DocWall_04") {
            EXPECT_EQ(copy->transform().parent(), &room->transform());
            EXPECT_TRUE(engine::near(copy->transform().localEulerAngles(), engine::Vec3{0, 0, 0}));
        } else {
            EXPECT_EQ(copy->transform().parent(), &room->root->transform());
            EXPECT_TRUE(engine::sameRotation(copy->transform().rotation(), own->transform().rotation()));
        }

        bossDeaths(3);  // placed once only
        EXPECT_EQ(room->count, 8);
        int copies = 0;
        for (const engine::Ref<engine::SceneObject>& w : room->wall) copies += copyOf(w->name()) != nullptr;
        EXPECT_EQ(copies, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DocRoomPlacementTest, ::testing::Range<uint64_t>(1, 9));

TEST_F(DocRoomTest, ABossDeathBeforeTheRoomHasStartedIsNotCounted) {
    build();
    bossDeaths(7);  // before its start
    frames(2);
    bossDeaths(6);
    EXPECT_FALSE(room->isSpawnDocRoom);
    bossDeaths(1);
    EXPECT_TRUE(room->isSpawnDocRoom);
}

// A draw of a group that has no slot leaves the room hidden and says so; the next death draws again.
TEST_F(DocRoomTest, AnEmptySlotGroupPlacesNothingAndLogs) {
    build(0);
    for (uint64_t seed = 1;; ++seed) {  // a seed whose first draw is an entry of the empty first group
        engine::Random draws(seed);
        if (kGroupOfEntry[draws.range(0, 6)] == 0) {
            engine::randomSource().setSeed(seed);
            break;
        }
    }
    frames(2);
    bossDeaths(7);
    EXPECT_FALSE(room->isSpawnDocRoom);
    EXPECT_FALSE(room->root->activeSelf());
    EXPECT_FALSE(map->isdoc);
    EXPECT_TRUE(own->activeSelf());
    EXPECT_TRUE(engine::log().contains("slot group 0 is empty"));
}
