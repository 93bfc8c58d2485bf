#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/CharacterController.h"
#include "game/level/CheackPlayerEntryDocRoom.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"

namespace {

constexpr int kPlayerLayer = 8;

// The check on an object at the origin whose room box is centred 10 m along x; seven candidate
// places at 1 to 7 m along z (so the farthest is the last), and the player on layer "Player".
class CheackPlayerEntryDocRoomTest : public testsupport::GameSceneTest {
protected:
    CheackPlayerEntryDocRoom* check = nullptr;
    engine::SceneObject* player = nullptr;

    void build(int storedWin, engine::Vec3 playerAt, float startingMin = 0.0f) {
        engine::preferences().setInt("IsOverGame", storedWin);
        engine::SceneObject& carrier = engine::createObject("DocRoomCheck");
        check = &carrier.addComponent<CheackPlayerEntryDocRoom>();
        check->min = startingMin;
        engine::SceneObject& center = engine::createObject("Center");
        center.transform().setParent(&carrier.transform(), false);
        center.transform().setLocalPosition({10, 0, 0});
        check->centerPos = &center.transform();
        for (int i = 1; i <= 7; ++i) {
            engine::SceneObject& place = engine::createObject("Place" + std::to_string(i));
            place.transform().setPosition({0, 0, static_cast<float>(i)});
            check->targetPosArr.push_back(&place.transform());
        }
        player = &engine::createObject("XR Origin 01");
        player->setLayer(kPlayerLayer);
        player->addComponent<engine::CharacterController>();
        player->transform().setPosition(playerAt);
    }
};

}  // namespace

// Outside the box after a won game: the mark is cleared at once and, a frame later and five
// candidates a frame, the carrier moves to the farthest candidate.
TEST_F(CheackPlayerEntryDocRoomTest, OutsideTheRoomTheCarrierMovesToTheFarthestCandidateAndTheWinIsCleared) {
    build(1, {30, 0, 0});
    frames(2);  // created, then started and checked
    EXPECT_EQ(engine::preferences().getInt("IsOverGame"), 0);
    EXPECT_FALSE(check->isOverGame);
    EXPECT_TRUE(engine::near(check->transform().position(), {0, 0, 0}));
    frames(2);  // the first five candidates, then the last two
    EXPECT_TRUE(engine::near(check->transform().position(), {0, 0, 7}));
    EXPECT_FLOAT_EQ(check->min, 7.0f);
}

TEST_F(CheackPlayerEntryDocRoomTest, NothingHappensWhileThePlayerIsInTheRoomOrTheGameWasNotWon) {
    struct Case {
        const char* what;
        int storedWin;
        engine::Vec3 playerAt;
        int storedAfter;
    };
    for (const Case& c : {Case{"inside the room", 1, {10, 0, 4}, 1}, Case{"not won", 0, {30, 0, 0}, 0}}) {
        SCOPED_TRACE(c.what);
        build(c.storedWin, c.playerAt);
        frames(10);
        EXPECT_EQ(engine::preferences().getInt("IsOverGame"), c.storedAfter);
        EXPECT_TRUE(engine::near(check->transform().position(), {0, 0, 0}));
        engine::destroy(check->object());
        engine::destroy(*player);
        frames(1);
    }
}

// With no candidate beyond the starting distance the carrier stays where it is.
TEST_F(CheackPlayerEntryDocRoomTest, WithNoCandidateBeyondTheStartingDistanceTheCarrierStays) {
    build(1, {30, 0, 0}, 50.0f);
    frames(6);
    EXPECT_EQ(engine::preferences().getInt("IsOverGame"), 0);
    EXPECT_TRUE(engine::near(check->transform().position(), {0, 0, 0}));
}
