#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/source/SourceTree.h"

namespace {

const std::regex kTestSuite(R"(^\s*TEST(?:_F|_P)?\((\w+),)");

// The fixtures that several test files derive their own from; a test named after one of them
// cannot be told apart from its neighbours in another file.
const std::set<std::string> kSharedFixtures = {"EngineTest", "AnimatorTest", "InputTest", "UITest"};

}  // namespace

TEST(TestNamingTest, EachTestFileNamesItsTestsAfterItsOwnSuite) {
    std::map<std::string, std::set<std::string>> filesBySuite;
    std::vector<std::string> shared;
    for (const sourcetree::SourceFile& file : sourcetree::filesUnder("tests")) {
        for (size_t i = 0; i < file.lines.size(); ++i) {
            std::smatch match;
            if (!std::regex_search(file.lines[i], match, kTestSuite)) continue;
            filesBySuite[match[1].str()].insert(file.path);
            if (kSharedFixtures.count(match[1].str())) shared.push_back(sourcetree::at(file, i));
        }
    }
    std::vector<std::string> spread;
    for (const auto& [suite, files] : filesBySuite) {
        if (files.size() > 1) spread.push_back(suite + " in " + *files.begin() + " and " + *files.rbegin());
    }
    EXPECT_EQ(shared, std::vector<std::string>{});
    EXPECT_EQ(spread, std::vector<std::string>{});
}
