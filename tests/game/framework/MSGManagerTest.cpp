/*
 * Checks the game's global events: who hears them, how often, and what happens when nobody
 * listens. MSGManager is a single instance that outlives a scene, so a listener has to add itself
 * when it starts and remove itself when it is destroyed. Small components defined here play the
 * listener and the raiser, and counters outside them record the calls. The last test covers the
 * choice of language code and needs no engine.
 */
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MSGManager.h"
#include "game/framework/_Tools.h"
#include "tests/support/EngineTest.h"

using testsupport::EngineTest;

class MSGManagerTest : public EngineTest {};

namespace {

// A localized panel in miniature: it listens from its start to its destruction.
class LanguageListener : public engine::Component {
public:
    static constexpr const char* kClassName = "LanguageListener";
    // Adding and removing name the same object and method, which is how the event finds the entry
    // to drop. Without the removal the entry would outlive the scene.
    void onStarted() override { MSGManager::Instance().ChangeLange.add(*this, &LanguageListener::apply); }
    void onDestroyed() override { MSGManager::Instance().ChangeLange.remove(*this, &LanguageListener::apply); }
    void apply() { ++(*applied); }
    // Points to the test's counter, so the count survives the component. It must be set before the
    // event is raised.
    int* applied = nullptr;
};

// Raises the credits event in each frame step, then counts the step.
class CreditsRaiser : public engine::Component {
public:
    static constexpr const char* kClassName = "CreditsRaiser";
    void onFrameStep() override {
        MSGManager::Instance().PointUp.raise(40);
        // Comes after the raise, so a step is counted only when the raise has returned normally.
        ++steps;
    }
    int steps = 0;
};

}  // namespace

TEST_F(MSGManagerTest, AfterAReloadTheLanguageEventReachesOnlyTheNewScenesListenersOnceEach) {
    // Static so that the scene builder can use it without a capture; the builder runs again at the
    // reload and hands the same counter to the new panel.
    static int appliedInScene = 0;
    engine::scenes().add("panels", [] {
        engine::createObject("panel").addComponent<LanguageListener>().applied = &appliedInScene;
    });
    engine::scenes().load("panels");
    frames(2);
    engine::scenes().reloadActive();
    frames(2);
    // Starts the count after the reload, so only the one change below is measured. A listener left
    // from the first scene would make it 2.
    appliedInScene = 0;
    ChangeLanugue& language = engine::createObject("language").addComponent<ChangeLanugue>();
    language.LanguageChange();
    EXPECT_EQ(appliedInScene, 1);
    EXPECT_EQ(MSGManager::Instance().ChangeLange.count(), 1u);
}

TEST_F(MSGManagerTest, LanguageChangeTwiceLeavesTheFlagAndTellsTwice) {
    int told = 0;
    struct Counter {
        void hear() { ++*told; }
        int* told;
    } counter{&told};
    MSGManager::Instance().ChangeLange.add(counter, &Counter::hear);
    // The flag is static and may carry a value from elsewhere, so it gets a known start: false,
    // then true, then false again.
    ChangeLanugue::isChinese = false;
    ChangeLanugue& language = engine::createObject("language").addComponent<ChangeLanugue>();
    language.LanguageChange();
    EXPECT_TRUE(ChangeLanugue::isChinese);
    language.LanguageChange();
    EXPECT_FALSE(ChangeLanugue::isChinese);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(engine::log().contains("nowLanguageisChinese:True"));
    EXPECT_TRUE(engine::log().contains("nowLanguageisChinese:False"));
}

TEST_F(MSGManagerTest, RaisingAnEventWithoutListenersDoesNothingAndTheRaiserGoesOn) {
    CreditsRaiser& raiser = engine::createObject("raiser").addComponent<CreditsRaiser>();
    frames(2);
    EXPECT_EQ(raiser.steps, 2);
    EXPECT_TRUE(engine::log().lines().empty());

    // Nothing was kept for a listener that comes later.
    int heard = 0;
    struct Counter {
        void hear(int) { ++*heard; }
        int* heard;
    } counter{&heard};
    MSGManager::Instance().PointUp.add(counter, &Counter::hear);
    // Three raises have happened by now, two before the listener was added. Hearing 1 and not 3
    // shows that events are not queued.
    frames(1);
    EXPECT_EQ(heard, 1);
    // The counter is a local of this test, so its entry is taken out before it goes away.
    MSGManager::Instance().PointUp.remove(counter, &Counter::hear);
}

TEST(ToolsTest, LanguageCodeIsChineseOnlyForChineseAndSimplified) {
    using engine::SystemLanguage;
    // Traditional Chinese is the case to watch: it gets "en" like any other language.
    const std::vector<std::pair<SystemLanguage, std::string>> cases = {
        {SystemLanguage::Chinese, "zh-CN"},      {SystemLanguage::ChineseSimplified, "zh-CN"},
        {SystemLanguage::ChineseTraditional, "en"}, {SystemLanguage::English, "en"},
        {SystemLanguage::Other, "en"},
    };
    for (const auto& [language, code] : cases) EXPECT_EQ(_Tools::GetLanguageCode(language), code);
}
