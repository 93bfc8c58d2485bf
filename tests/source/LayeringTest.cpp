#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/source/SourceTree.h"

namespace {

// The folders each layer may not include from: the engine knows nothing of what sits on it, the
// game nothing of the front end and the apps, the front end nothing of the game.
const std::map<std::string, std::set<std::string>> kForbidden = {
    {"engine", {"game", "frontend", "app"}},
    {"game", {"frontend", "app"}},
    {"frontend", {"game", "app"}},
};

}  // namespace

TEST(LayeringTest, NoLayerIncludesWhatSitsOnItOrBesideIt) {
    const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/)");
    std::vector<std::string> crossings;
    for (const auto& [layer, forbidden] : kForbidden) {
        size_t includes = 0;
        for (const sourcetree::SourceFile& file : sourcetree::filesUnder(layer)) {
            for (size_t i = 0; i < file.lines.size(); ++i) {
                std::smatch match;
                if (!std::regex_search(file.lines[i], match, include)) continue;
                ++includes;
                if (forbidden.count(match[1].str())) crossings.push_back(sourcetree::at(file, i));
            }
        }
        EXPECT_GT(includes, 0u) << "no includes read under " << layer;
    }
    EXPECT_EQ(crossings, std::vector<std::string>{});
}
