/*
 * Checks which quality levels, level names and sample counts are accepted, and which changes end
 * up in the recorded list. The settings live in one object shared through quality(), so the table
 * test resets the engine before each case. Refused calls return false and leave a log line.
 */
#include <string>
#include <vector>

#include "engine/render/Quality.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class QualityTest : public EngineTest {};

TEST_F(QualityTest, QualityStartsAtTheHighestOfThreeLevels) {
    EXPECT_EQ(quality().levelNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    // The level is an index into the names, so 2 is High. Starting there is not recorded as a
    // change.
    EXPECT_EQ(quality().level(), 2);
    EXPECT_EQ(quality().levelName(), "High");
    EXPECT_EQ(quality().antiAliasing(), 0);
    EXPECT_TRUE(quality().changes().empty());
}

TEST_F(QualityTest, QualityTakesOnlyLevelsAndSampleCountsItKnows) {
    struct Case {
        int level;
        const char* levelName;  // set by name instead when given
        int antiAliasing;
        bool accepted;
    };
    // Each refused row has one bad input, either the level or the sample count, so the other
    // cannot be the cause.
    const Case cases[] = {
        {0, nullptr, 4, true},       {1, "Medium", 8, true}, {3, nullptr, 0, false}, {-1, nullptr, 0, false},
        {0, "Ultra", 0, false},      {0, nullptr, 3, false}, {0, nullptr, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + (c.levelName ? c.levelName : "") + " " + std::to_string(c.antiAliasing));
        resetEngine();
        // Both calls are made before their results are combined, so a refused level does not skip
        // the second.
        const bool levelTaken = c.levelName ? quality().setLevel(c.levelName) : quality().setLevel(c.level);
        const bool samplesTaken = quality().setAntiAliasing(c.antiAliasing);
        EXPECT_EQ(levelTaken && samplesTaken, c.accepted);
        EXPECT_EQ(log().lines().empty(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(quality().level(), c.level);
            EXPECT_EQ(quality().antiAliasing(), c.antiAliasing);
        }
    }
}

TEST_F(QualityTest, QualityRecordsEachChangeThatTookEffect) {
    quality().setLevel("Low");
    quality().setLevel(0);  // no change
    quality().setAntiAliasing(2);
    quality().setLevel(7);  // refused
    // Level 0 is still on the new list, so going from Low to Fast records nothing.
    EXPECT_TRUE(quality().setLevelNames({"Fast", "Fancy"}));
    quality().setLevel(1);
    EXPECT_EQ(quality().changes(), (std::vector<std::string>{"level Low", "antiAliasing 2", "level Fancy"}));

    // Level 1 lies past the end of a one-name list, so the level drops to 0, and this move is
    // recorded.
    EXPECT_TRUE(quality().setLevelNames({"Only"}));  // the level moves onto the list
    EXPECT_EQ(quality().levelName(), "Only");
    EXPECT_EQ(quality().changes().back(), "level Only");

    // An empty list, a repeated name and an empty name are each refused, and the old list stays.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{}, std::vector<std::string>{"A", "A"}, std::vector<std::string>{"A", ""}}) {
        EXPECT_FALSE(quality().setLevelNames(names));
    }
    EXPECT_EQ(quality().levelNames(), std::vector<std::string>{"Only"});
    quality().clearChanges();
    EXPECT_TRUE(quality().changes().empty());
}
