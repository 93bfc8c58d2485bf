#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/source/SourceTree.h"

namespace {

// Class state that goes back to its declared value at every engine reset, or a weak handle,
// which reads empty once what it names is gone.
bool resetsWithTheEngine(const std::string& type) {
    return type.rfind("engine::ClassStatic<", 0) == 0 || type.rfind("engine::Ref<", 0) == 0;
}

// Plain singletons that hold no state at all.
const std::set<std::string> kStateless = {"UIMgr", "ResMgr", "JsonMgr"};

const std::regex kStaticVariable(R"(^\s*static\s+(?:inline\s+)?(?!constexpr\b|const\b)([\w:]+(?:<[^;()]*>)?)[\s*&]+(\w+)\s*(?:=|\{|;))");
const std::regex kNamespaceVariable(
    R"(^(?!const\b|constexpr\b|using\b|namespace\b|template\b|struct\b|class\b|enum\b|typedef\b|extern\b|return\b)([\w:]+(?:<[^;()]*>)?)[\s*&]+([\w:]+)\s*(?:\[[^\]]*\])?\s*(?:=[^=].*|\{.*\})?;)");

}  // namespace

TEST(ClassStateDeclarationsTest, EveryStaticOfTheGameResetsWithTheEngine) {
    std::vector<std::string> plain;
    size_t declarations = 0;
    for (const sourcetree::SourceFile& file : sourcetree::filesUnder("game")) {
        const bool source = file.path.ends_with(".cpp");
        for (size_t i = 0; i < file.lines.size(); ++i) {
            std::smatch match;
            const bool found = std::regex_search(file.lines[i], match, kStaticVariable) ||
                               (source && std::regex_search(file.lines[i], match, kNamespaceVariable));
            if (!found) continue;
            ++declarations;
            if (!resetsWithTheEngine(match[1].str()) && !kStateless.count(match[1].str())) {
                plain.push_back(sourcetree::at(file, i));
            }
        }
    }
    EXPECT_GT(declarations, 10u);
    EXPECT_EQ(plain, std::vector<std::string>{});
}
