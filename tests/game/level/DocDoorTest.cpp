#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/framework/MSGManager.h"
#include "game/level/DocDoor.h"
#include "game/level/Doctor.h"
#include "game/level/Enter.h"
#include "game/level/Locker.h"
#include "game/level/PassWorld.h"
#include "game/player/CheackForwor.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"

namespace {

// Hears what the door tells the keypad: shown ("console true") or hidden, and cleared.
class KeypadWatch : public engine::Component {
public:
    std::vector<std::string> heard;

    void onCreated() override {
        MSGManager::Instance().console.add(*this, &KeypadWatch::console);
        MSGManager::Instance().Clean.add(*this, &KeypadWatch::Clean);
    }
    void onDestroyed() override {
        MSGManager::Instance().console.remove(*this, &KeypadWatch::console);
        MSGManager::Instance().Clean.remove(*this, &KeypadWatch::Clean);
    }
    void console(bool shown) { heard.push_back(shown ? "console true" : "console false"); }
    void Clean() { heard.push_back("Clean"); }
};

constexpr engine::Vec3 kClosed{0, 1, 0};
constexpr engine::Vec3 kOpen{2, 1, 0};

// The door frame at the origin with its leaf (closed at x 0, open at x 2), the hidden interior,
// the keypad's display, the main camera and the creatures' chase point 2 m from the door.
class DocDoorTest : public testsupport::GameSceneTest {
protected:
    DocDoor* door = nullptr;
    PassWorld* display = nullptr;
    engine::Transform* leaf = nullptr;
    engine::SceneObject* inside = nullptr;
    engine::SceneObject* chasePoint = nullptr;
    engine::Camera* camera = nullptr;
    KeypadWatch* watch = nullptr;

    void SetUp() override {
        GameSceneTest::SetUp();
        Enter::isOverGame = false;
        engine::SceneObject& frame = engine::createObject("DocDoor");
        frame.addComponent<engine::AudioSource>();
        door = &frame.addComponent<DocDoor>();
        leaf = &engine::createObject("Leaf").transform();
        leaf->setPosition(kClosed);
        door->Door = leaf;
        engine::SceneObject& open = engine::createObject("OpenPoint");
        open.transform().setPosition(kOpen);
        door->point = &open.transform();
        inside = &engine::createObject("Inside");
        inside->setActive(false);
        door->DocObj = inside;

        engine::SceneObject& screen = engine::createObject("Display");
        screen.addComponent<engine::Text3D>();
        display = &screen.addComponent<PassWorld>();

        camera = &mainCamera();
        chasePoint = &engine::createObject("AITarget");
        chasePoint->transform().setPosition({0, 1, -2});
        CheackForwor::aiTarget = &chasePoint->transform();
        watch = &engine::createObject("Watch").addComponent<KeypadWatch>();
        frames(2);
    }

    static void type(const std::string& keys) {
        for (const char key : keys) MSGManager::Instance().passward.raise(std::string(1, key));
    }
    static void seconds(float s) { frames(static_cast<int>(s * 64.0f)); }
    void openFully() {
        type(door->corvander);
        seconds(3.1f);
    }
};

struct KeyCase {
    std::vector<std::string> keys;  // a key's name, or "Clean"
    bool opens;
    const char* shown;
};

}  // namespace

// Any text that contains the passcode opens the door; a wrong one grows until "Clean".
TEST_F(DocDoorTest, TheDoorOpensWhenTheTypedTextContainsThePasscode) {
    const std::vector<KeyCase> cases = {
        {{"V", "A", "C", "C", "I", "N", "E"}, true, "VACCINE"},
        {{"X", "Q", "V", "A", "C", "C", "I", "N", "E"}, true, "XQVACCINE"},
        {{"V", "A", "C", "X", "V", "A", "C", "C", "I", "N", "E"}, true, "VACXVACCINE"},
        {{"V", "A", "C", "C", "I", "N"}, false, "VACCIN"},
        {{"E", "N", "I", "C", "C", "A", "V"}, false, "ENICCAV"},
        {{"V", "A", "C", "Clean", "C", "I", "N", "E"}, false, "CINE"},
        {{"V", "A", "Clean"}, false, "PassWord"},
    };
    for (const KeyCase& c : cases) {
        std::string sequence;
        for (const std::string& key : c.keys) sequence += key + " ";
        SCOPED_TRACE(sequence);
        MSGManager::Instance().Clean.raise();
        watch->heard.clear();
        for (const std::string& key : c.keys) {
            if (key == "Clean") {
                MSGManager::Instance().Clean.raise();
            } else {
                MSGManager::Instance().passward.raise(key);
            }
        }
        EXPECT_EQ(inside->activeSelf(), c.opens);
        EXPECT_EQ(display->T->text, c.shown);
        EXPECT_EQ(std::count(watch->heard.begin(), watch->heard.end(), "console false") > 0, c.opens);
        if (c.opens) {  // back to closed for the next case
            door->close();
            seconds(1.1f);
            inside->setActive(false);
        }
    }
}

// Opens over 3 s; checks each second; shut over 1 s once the player is more than 6 m away, with
// the keypad shown again and cleared; and the code opens it again.
TEST_F(DocDoorTest, TheDoorOpensOverThreeSecondsAndClosesOverOneBehindAPlayerWhoWalkedAway) {
    type("VACCINE");
    EXPECT_EQ(watch->heard, std::vector<std::string>{"console false"});
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(camera->useOcclusionCulling);
    seconds(1.5f);
    EXPECT_NEAR(leaf->position().x, 1.0f, 0.05f);
    seconds(1.6f);
    EXPECT_TRUE(engine::near(leaf->position(), kOpen));

    seconds(5.0f);  // the player stays near
    EXPECT_TRUE(engine::near(leaf->position(), kOpen));
    EXPECT_TRUE(inside->activeSelf());

    watch->heard.clear();
    chasePoint->transform().setPosition({0, 1, -6.1f});
    seconds(1.0f);
    EXPECT_EQ(watch->heard, (std::vector<std::string>{"console true", "Clean"}));
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_EQ(door->password, "");
    seconds(1.1f);
    EXPECT_TRUE(engine::near(leaf->position(), kClosed));
    EXPECT_FALSE(door->enabled());
    EXPECT_TRUE(camera->useOcclusionCulling);
    EXPECT_FLOAT_EQ(door->getComponent<engine::AudioSource>()->pitch(), DocDoor::kClosingPitch);

    chasePoint->transform().setPosition({0, 1, -2});
    openFully();
    EXPECT_TRUE(engine::near(leaf->position(), kOpen));
}

TEST_F(DocDoorTest, OnceTheGameIsWonTheDoorNeverCloses) {
    openFully();
    Enter::isOverGame = true;
    chasePoint->transform().setPosition({0, 1, -30});
    seconds(10.0f);
    EXPECT_TRUE(engine::near(leaf->position(), kOpen));
    EXPECT_TRUE(inside->activeSelf());
    Enter::isOverGame = false;
}

// One leaf routine at a time: a close while it opens wins, and a code typed again while it
// closes opens it from where it stands, keeping the closed pose for the next close.
TEST_F(DocDoorTest, TheLeafFollowsOnlyItsLatestRoutine) {
    type("VACCINE");
    seconds(1.5f);
    door->close();
    seconds(4.0f);
    EXPECT_TRUE(engine::near(leaf->position(), kClosed));

    door->setEnabled(true);
    openFully();
    chasePoint->transform().setPosition({0, 1, -10});
    seconds(1.5f);  // the check has fired and the leaf is on its way back
    ASSERT_GT(leaf->position().x, 0.1f);
    chasePoint->transform().setPosition({0, 1, -2});
    type("VACCINE");
    EXPECT_TRUE(engine::near(door->last, kClosed));
    seconds(3.1f);
    EXPECT_TRUE(engine::near(leaf->position(), kOpen));
    chasePoint->transform().setPosition({0, 1, -10});
    seconds(2.2f);
    EXPECT_TRUE(engine::near(leaf->position(), kClosed));
}

// The room's locker shows the keypad 2 s after it is opened, once, and only for its own collider.
TEST_F(DocDoorTest, TheRoomsLockerShowsTheKeypadTwoSecondsAfterItOpens) {
    engine::SceneObject& cabinet = engine::createObject("DocLocker");
    engine::BoxCollider& own = cabinet.addComponent<engine::BoxCollider>();
    cabinet.addComponent<Locker>().Docdoor = true;
    engine::BoxCollider& other = engine::createObject("OtherLocker").addComponent<engine::BoxCollider>();
    frames(2);

    MSGManager::Instance().Locker.raise(&other);
    seconds(3.0f);
    EXPECT_EQ(watch->heard, std::vector<std::string>{});
    MSGManager::Instance().Locker.raise(&own);
    seconds(1.9f);
    EXPECT_EQ(watch->heard, std::vector<std::string>{});
    seconds(0.2f);
    EXPECT_EQ(watch->heard, std::vector<std::string>{"console true"});
    MSGManager::Instance().Locker.raise(&own);
    seconds(3.0f);
    EXPECT_EQ(watch->heard, std::vector<std::string>{"console true"});
}

// Walking into the room wins: the door shuts behind the player, the doctor starts talking, the
// trigger goes away and the win is stored. Anything else passes through.
TEST_F(DocDoorTest, ThePlayerEnteringTheRoomWinsTheGame) {
    openFully();
    engine::SceneObject& entrance = engine::createObject("Enter");
    entrance.transform().setPosition({0, 1, 3});
    entrance.addComponent<engine::BoxCollider>().isTrigger = true;
    Enter& enter = entrance.addComponent<Enter>();
    enter.Door = door;
    engine::SceneObject& doctorRig = engine::createObject("Doctor_Rig");
    doctorRig.addComponent<engine::AudioSource>();
    doctorRig.addComponent<engine::Animator>();
    Doctor& doctor = doctorRig.addComponent<Doctor>();
    engine::AudioClip voice("Voice", 1.0f);
    doctor.talk.push_back(&voice);
    engine::SceneObject& playersPanel = engine::createObject("PlayerPanel");
    playersPanel.setActive(false);
    doctor.p = &playersPanel.addComponent<engine::RichTextLabel>();
    doctor.pPanel = &playersPanel;
    doctor.tPanel = &engine::createObject("DoctorPanel");
    enter.Doctoer = &doctor;
    auto walker = [](const char* name, const char* tag) -> engine::SceneObject& {
        engine::SceneObject& made = engine::createObject(name);
        made.setTag(tag);
        made.transform().setPosition({0, 1, 8});
        made.addComponent<engine::CharacterController>();
        return made;
    };
    engine::SceneObject& creature = walker("Zombie", "Enemy");
    engine::SceneObject& player = walker("XR Origin 01", "Player");
    frames(2);

    creature.transform().setPosition({0, 1, 3});
    frames(3);
    EXPECT_FALSE(Enter::isOverGame);
    EXPECT_TRUE(entrance.activeSelf());

    player.transform().setPosition({0, 1, 3});
    frames(3);
    EXPECT_TRUE(Enter::isOverGame);
    EXPECT_EQ(engine::preferences().getInt("IsOverGame"), 1);
    EXPECT_FALSE(entrance.activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(engine::near(leaf->position(), kClosed));
    seconds(1.0f);
    EXPECT_TRUE(playersPanel.activeSelf()) << "the doctor's dialogue has begun";
    Enter::isOverGame = false;
}
