#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"
#include "game/level/Dark.h"
#include "game/level/Doctor.h"
#include "game/level/DoorContro.h"
#include "game/level/Enter.h"
#include "game/level/Staffer.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The game scene after its opening, its trace's milestones kept in order.
class RescueSceneTest : public testsupport::GameSceneTest {
protected:
    std::vector<std::string> milestones;

    void SetUp() override {
        GameSceneTest::SetUp();
        Enter::isOverGame = false;
        engine::trace().watch([this](const engine::TraceEvent& e) {
            for (const char* kind : {GameTrace::kTankReleased, GameTrace::kBossKilled, GameTrace::kWon,
                                     GameTrace::kEndButtons}) {
                if (e.kind == kind) milestones.push_back(e.kind);
            }
        });
        installedPastFirstRunInTheLift();
        loadGameScene();
        untilPlayBegins();
    }
    void TearDown() override {
        Enter::isOverGame = false;
        GameSceneTest::TearDown();
    }

    static engine::SceneObject& find(const std::string& path) {
        engine::SceneObject* found = engine::findObject(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static engine::SceneObject& child(const engine::SceneObject& parent, const std::string& name) {
        engine::Transform* found = parent.transform().findChild(name);
        EXPECT_NE(found, nullptr) << parent.name() << " has no " << name;
        return found ? found->object() : const_cast<engine::SceneObject&>(parent);
    }
    static engine::SceneObject& player() { return find("XR Origin 01"); }
    static int untilTrue(const std::function<bool()>& done, int limit) {
        int count = 0;
        for (; !done() && count < limit; ++count) frames(1);
        return count;
    }
};

}  // namespace

// In the lower floor's quarantine room the tank's creature shows as the player comes near; a tap on
// the handle sinks the glass, and the boss is awake as soon as it is down. Killed, it counts.
TEST_F(RescueSceneTest, ATapOnATanksHandleReleasesItsBossWhoIsKilledAsABoss) {
    engine::SceneObject& tank = child(find("Quarantine"), "SpecimenTank");
    engine::SceneObject& creature = child(tank, "HellDog Variant");
    EXPECT_FALSE(creature.activeSelf()) << "hidden while the player is far";
    player().transform().setPosition(tank.transform().position() + engine::Vec3{3.2f, 0.1f, 0});
    frames(25);
    ASSERT_TRUE(creature.activeSelf());
    VigilAI& ai = *creature.getComponent<VigilAI>();
    EXPECT_FALSE(ai.enabled());
    tapOn(child(tank, "Handle"));
    EXPECT_EQ(milestones, (std::vector<std::string>{GameTrace::kTankReleased}));
    const int woke = untilTrue([&] { return ai.enabled(); }, 64 * 10);
    EXPECT_NEAR(woke, 2 * 64, 3) << "the glass's two seconds down, and no wait for this kind";
    EXPECT_EQ(tank.transform().findChild("Glass"), nullptr);
    EXPECT_EQ(creature.transform().parent(), nullptr);
    creature.getComponent<HPController>()->Harm(1e7f);
    frames(70);
    EXPECT_EQ(milestones, (std::vector<std::string>{GameTrace::kTankReleased, GameTrace::kBossKilled}));
}

// A room's door slides open before a player who walks up to it and shuts behind one who leaves.
TEST_F(RescueSceneTest, ARoomsDoorOpensForThePlayerAndShutsBehindHim) {
    engine::SceneObject& door = child(find("Cell Block"), "Door");
    const DoorContro& leaf = *child(door, "Leaf").getComponent<DoorContro>();
    const engine::Vec3 shut = leaf.transform().position();
    player().transform().setPosition(door.transform().position() + engine::Vec3{0, 0.1f, 2.5f});
    frames(64);
    EXPECT_GT(engine::distance(leaf.transform().position(), shut), 1.9f);
    player().transform().setPosition(door.transform().position() + engine::Vec3{0, 0.1f, 12.0f});
    frames(64);
    EXPECT_LT(engine::distance(leaf.transform().position(), shut), 1e-4f);
}

// Walked into the doctor's room: two seconds later the talk begins, the doctor walks away once it is
// over, the screen fades to black and the credits end with the two buttons 24 s after they show.
TEST_F(RescueSceneTest, AfterTheWinTheDoctorTalksWalksAwayAndTheCreditsEndWithTheButtons) {
    for (int boss = 0; boss < 7; ++boss) MSGManager::Instance().Load.raise();
    frames(2);  // the room's door starts listening to its keypad
    const engine::Transform& room = find("DocRoom").transform();
    player().transform().setPosition(room.transformPoint({0, 0.1f, -1.8f}));  // before the door
    for (const char key : std::string("VACCINE")) MSGManager::Instance().passward.raise(std::string(1, key));
    frames(3 * 64 + 4);
    player().transform().setPosition(room.transformPoint({0, 0.1f, 1.4f}));
    frames(3);
    ASSERT_TRUE(Enter::isOverGame);
    ASSERT_NE(engine::findComponent<Doctor>(), nullptr);
    const Doctor& doctor = *engine::findComponent<Doctor>();
    const engine::Vec3 standing = doctor.transform().position();
    engine::SceneObject& credits = *engine::findComponent<Dark>()->TEXT;  // hidden until the end
    int creditsAt = -1;
    const int ended = untilTrue(
        [&] {
            if (creditsAt < 0 && credits.activeSelf()) creditsAt = static_cast<int>(engine::time().frameCount());
            return !milestones.empty() && milestones.back() == GameTrace::kEndButtons;
        },
        64 * 400);
    ASSERT_LT(ended, 64 * 400) << "no end buttons";
    EXPECT_EQ(milestones, (std::vector<std::string>{GameTrace::kWon, GameTrace::kEndButtons}));
    EXPECT_EQ(doctor.t->text, Doctor::lines(ChangeLanugue::isChinese)[5]) << "the talk was heard out";
    EXPECT_GT(engine::distance(doctor.transform().position(), standing), 1.0f) << "and he walked off";
    EXPECT_EQ(doctor.transform().position().y, standing.y);
    ASSERT_GE(creditsAt, 0);
    EXPECT_NEAR(static_cast<int>(engine::time().frameCount()) - creditsAt, 24 * 64, 4);
    const Staffer& staffer = *credits.getComponent<Staffer>();
    EXPECT_FALSE(staffer.TapwellControlsCanvas->activeSelf());
    EXPECT_TRUE(staffer.BGPanel->activeInHierarchy());
    EXPECT_EQ(staffer.t->text, ChangeLanugue::isChinese ? "很快与您相见" : "SEE YOU SOON");
}
