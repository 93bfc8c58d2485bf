#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Utf8.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MSGManager.h"
#include "game/level/Doctor.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts the hub's Dark events, which the walk raises.
class DarkCount : public engine::Component {
public:
    int heard = 0;
    void onCreated() override { MSGManager::Instance().Dark.add(*this, &DarkCount::Dark); }
    void onDestroyed() override { MSGManager::Instance().Dark.remove(*this, &DarkCount::Dark); }
    void Dark() { ++heard; }
};

// The doctor 5 m before the camera, his two panels, the locker he walks to and six voices, each 1 s
// long except the last (5 s, longer than its line).
class DoctorTest : public testsupport::EngineTest {
protected:
    Doctor* doctor = nullptr;
    engine::RichTextLabel* his = nullptr;
    engine::RichTextLabel* players = nullptr;
    engine::SceneObject* locker = nullptr;
    DarkCount* darks = nullptr;
    std::vector<std::unique_ptr<engine::AudioClip>> voices;

    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        ChangeLanugue::isChinese = false;
        mainCamera({0, 1.6f, 0});
        engine::SceneObject& body = engine::createObject("Doctor_Rig");
        body.setActive(false);
        body.transform().setPosition({0, 0, 5});
        body.addComponent<engine::AudioSource>();
        body.addComponent<engine::Animator>().controller =
            engine::resources().load<engine::AnimatorController>("Controllers/Doctor");
        doctor = &body.addComponent<Doctor>();
        his = &panel("tPanel");
        players = &panel("pPanel");
        doctor->tPanel = &his->object();
        doctor->pPanel = &players->object();
        doctor->t = his;
        doctor->p = players;
        for (int i = 0; i < 6; ++i) {
            voices.push_back(std::make_unique<engine::AudioClip>("Voice" + std::to_string(i), i == 5 ? 5.0f : 1.0f));
            doctor->talk.push_back(voices.back().get());
        }
        locker = &engine::createObject("Locker");
        locker->transform().setPosition({6, 0.5f, 5});
        doctor->locker = &locker->transform();
        darks = &engine::createObject("Darks").addComponent<DarkCount>();
        body.setActive(true);
        frames(1);
    }

    static void flipLanguage() {
        ChangeLanugue::isChinese = !ChangeLanugue::isChinese;
        MSGManager::Instance().ChangeLange.raise();
    }
    static engine::RichTextLabel& panel(const char* name) {
        engine::SceneObject& o = engine::createObject(name);
        o.setActive(false);
        return o.addComponent<engine::RichTextLabel>();
    }
    // The frame each voice began, counted from the dialogue's start.
    static std::vector<uint64_t> voiceStarts(uint64_t start) {
        std::vector<uint64_t> frames;
        for (const engine::AudioRecordEntry& e : engine::audio().record()) {
            if (e.kind == engine::AudioAction::Play && e.clipName.rfind("Voice", 0) == 0) frames.push_back(e.frame - start);
        }
        return frames;
    }
    std::vector<std::string> docTalk() const {
        std::vector<std::string> calls;
        for (const engine::AnimatorCall& call : doctor->getComponent<engine::Animator>()->record()) {
            calls.push_back(call.name + (call.value.empty() ? "" : " " + call.value));
        }
        return calls;
    }
    // The frame each line's voice begins: 2 s, then each line typed at 0.3 s a character (a wait
    // ends at the first frame past it: 20 frames), its voice heard out (seen a frame after it
    // ends), and 2 s after all but the first.
    static std::vector<uint64_t> expectedStarts(const std::vector<std::string>& lines) {
        std::vector<uint64_t> starts;
        uint64_t at = 2 * 64;
        for (size_t i = 0; i < lines.size(); ++i) {
            starts.push_back(at);
            const uint64_t typed = 20 * engine::utf8::countCodePoints(lines[i]);
            at += std::max<uint64_t>(typed, i == 5 ? 5 * 64 : 64) + 1 + (i > 0 ? 2 * 64 : 0);
        }
        return starts;
    }
    void talksInTurns(bool chinese);
    uint64_t untilDocTalk3() const {
        uint64_t count = 0;
        while (doctor->getComponent<engine::Animator>()->getInt("DocTalk") != 3 && count < 64 * 400) {
            frames(1);
            ++count;
        }
        return count;
    }
};

}  // namespace

// Two seconds after the player walks in, then each line typed at 0.3 s a character (one Unicode
// character each, in Chinese too), its voice heard out, and 2 s after all but the first.
void DoctorTest::talksInTurns(bool chinese) {
    if (chinese) flipLanguage();
    const std::vector<std::string>& lines = Doctor::lines(chinese);
    const uint64_t start = engine::time().frameCount();
    doctor->Tstrat();
    frames(64 * 2 + 20);
    EXPECT_EQ(players->text, engine::utf8::firstCodePoints(lines[0], 1));
    EXPECT_TRUE(players->object().activeSelf());
    EXPECT_FALSE(his->object().activeSelf());
    untilDocTalk3();
    const std::vector<uint64_t> starts = voiceStarts(start);
    const std::vector<uint64_t> expected = expectedStarts(lines);
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(starts[i], expected[i], 2.0) << "line " << i;
    EXPECT_EQ(players->text, lines[4]);
    EXPECT_EQ(his->text, lines[5]);
    EXPECT_FALSE(his->object().activeSelf());
    EXPECT_EQ(docTalk(), (std::vector<std::string>{"Turn", "DocTalk 0", "DocTalk 1", "DocTalk 0", "DocTalk 0", "DocTalk 2",
                                                   "DocTalk 0", "DocTalk 0", "DocTalk 0", "DocTalk 3"}));
}

TEST_F(DoctorTest, SixLinesInEnglishAreTypedInTurnsAndEachIsHeardOut) { talksInTurns(false); }

TEST_F(DoctorTest, SixLinesInChineseAreTypedACharacterAtATime) { talksInTurns(true); }

// A change of language reaches the lines not yet begun; the line being typed keeps its text.
TEST_F(DoctorTest, ALanguageChangeDuringTheDialogueChangesOnlyTheLinesNotYetBegun) {
    doctor->Tstrat();
    frames(64 * 4);
    flipLanguage();
    frames(2 * 64 + 35 * 20 - 4 * 64 + 1);
    EXPECT_EQ(players->text, Doctor::lines(false)[0]);
    untilDocTalk3();
    EXPECT_EQ(players->text, Doctor::lines(true)[4]);
    EXPECT_EQ(his->text, Doctor::lines(true)[5]);
}

// His animation calls walk once the talk is over: he sets off for the locker, the end's fade
// begins, and 90 % of the way on (5.4 s) he turns; his height stays.
TEST_F(DoctorTest, TheWalkRaisesTheFadeOnceAndStopsNinetyPercentOfTheWayToTheLocker) {
    doctor->walk();
    doctor->walk();
    EXPECT_EQ(darks->heard, 1);
    frames(64 * 5);
    EXPECT_LT(doctor->transform().position().x, 0.9f * 6.0f);
    frames(30);
    EXPECT_NEAR(doctor->transform().position().x, 0.9f * 6.0f, 0.05f);
    EXPECT_EQ(doctor->transform().position().y, 0.0f);
    EXPECT_EQ(docTalk(), (std::vector<std::string>{"Turn"}));
    frames(64);
    EXPECT_NEAR(doctor->transform().position().x, 0.9f * 6.0f, 0.05f);
    doctor->walk();
    EXPECT_EQ(darks->heard, 1);
}
