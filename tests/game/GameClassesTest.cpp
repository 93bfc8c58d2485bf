#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "game/GameSetup.h"
#include "tests/game/GameSceneTest.h"
#include "tests/source/SourceTree.h"

namespace {

class GameClassesTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(GameClassesTest, EveryComponentClassWithAClassNameIsRegistered) {
    const std::regex className(R"(kClassName\s*=\s*"([^"]+)\")");
    std::vector<std::string> unregistered;
    size_t named = 0;
    for (const char* folder : {"engine", "game"}) {
        for (const sourcetree::SourceFile& file : sourcetree::filesUnder(folder)) {
            for (size_t i = 0; i < file.lines.size(); ++i) {
                std::smatch match;
                if (!std::regex_search(file.lines[i], match, className)) continue;
                ++named;
                if (!engine::ClassRegistry::instance().find(match[1].str())) {
                    unregistered.push_back(sourcetree::at(file, i));
                }
            }
        }
    }
    EXPECT_GT(named, 50u);
    EXPECT_EQ(unregistered, std::vector<std::string>{});
}
