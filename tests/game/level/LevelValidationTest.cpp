/*
 * Checks the level validator against a copy of the laboratory: untouched it must report nothing,
 * and with one fault made on purpose it must report exactly one line. The fixture loads the level,
 * renames it and puts beside it the root objects that are looked up by name. Each fault gets a
 * rebuilt scene, so one case cannot leak into the next. A report line is the object's path from
 * its root, a colon and the complaint, and the whole list is compared, so a second complaint about
 * the same fault fails too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/level/LevelValidation.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The laboratory's level with the objects the game's parts find by name beside it.
class LevelValidationTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::SceneObject* level = engine::resources().loadCopy("Prefabs/Level/Laboratory");
        ASSERT_NE(level, nullptr);
        level->setName("_Level");  // as the game scene names its copy
        engine::createObject("Room");
        engine::SceneObject& born = engine::createObject("BornPoint");
        for (const char* name : {"XR Origin 01"}) {
            engine::createObject(name).transform().setParent(&born.transform());
        }
        engine::createObject("bgmManager");
        frames(1);
    }
    // Walks down from _Level one path segment at a time, so the path leaves out "_Level" itself
    // and each step must exist. Among children of the same name the last one wins.
    static engine::Transform& find(std::string_view path) {
        engine::Transform* at = &engine::findObject("_Level")->transform();
        size_t start = 0;
        while (start < path.size()) {
            // The last segment has no slash after it, so the path's size stands in for npos. For
            // "Lockers/LockerLarge" the ends are 7 and 19; start then becomes 20, past the end,
            // and the loop stops.
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string_view name = path.substr(start, end - start);
            engine::Transform* next = nullptr;
            for (engine::Transform* child : at->children()) {
                if (child->object().name() == name) next = child;
            }
            EXPECT_NE(next, nullptr) << path;
            at = next;
            start = end + 1;
        }
        return *at;
    }
};

}  // namespace

TEST_F(LevelValidationTest, TheLaboratoryWithItsNamedObjectsIsWhole) {
    EXPECT_EQ(LevelValidation::problems(), std::vector<std::string>{});
}

TEST_F(LevelValidationTest, EachFaultIsNamedByTheObjectsPathAndWhatIsMissing) {
    struct Case {
        const char* fault;
        // Runs after the scene is rebuilt, so it looks its object up in its own case's level.
        std::function<void()> make;
        std::string expected;
    };
    const std::string surgery = "_Level/LowerFloor/Surgery/";
    const std::string hold = "_Level/LowerFloor/Specimen Hold A/";
    const std::vector<Case> cases = {
        {"a floating locker", [&] { find("LowerFloor/Surgery/Lockers/LockerLarge").setPosition({31, 3.5f, -66}); },
         surgery + "Lockers/LockerLarge: not standing on a floor tagged \"Ground\""},
        {"a tank outside", [&] { find("LowerFloor/Specimen Hold A/SpecimenTank").setPosition({0, 2, 0}); },
         hold + "SpecimenTank: outside the level"},
        {"an empty tank", [&] { find("LowerFloor/Specimen Hold A/SpecimenTank/Big Mutant").setParent(nullptr); },
         hold + "SpecimenTank: holds no creature"},
        {"an unknown boss", [&] { find("LowerFloor/Cell Block/SpawnArea/BossPoint Nightmare_Beetle2 Variant").object().setName("BossPoint Nobody"); },
         "_Level/LowerFloor/Cell Block/SpawnArea/BossPoint Nobody: no creature template \"Nobody\""},
        {"a slot outside", [&] { find("DocRoomSlots/wall2/Slot1").setPosition({200, 2, -70}); },
         "_Level/DocRoomSlots/wall2/Slot1: outside the level"},
        {"no lift", [] { engine::destroy(*engine::findObject("Room")); }, "Room: missing"},
        {"a nested spawn root", [] { engine::findObject("BornPoint")->transform().setParent(&engine::findObject("bgmManager")->transform()); },
         "bgmManager/BornPoint: must be a root object"},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp once and calls TearDown after the body, so taking down
        // first and then building keeps the two paired.
        TearDown();
        SetUp();
        c.make();
        frames(1);
        EXPECT_EQ(LevelValidation::problems(), std::vector<std::string>{c.expected}) << c.fault;
    }
}
