#include "tests/support/EngineTest.h"

namespace testsupport {

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

namespace {
// The journal is a static of the tests, so it resets with the engine.
const bool kJournalResets = [] {
    engine::addResetHook([] { journal().clear(); });
    return true;
}();
}  // namespace

std::vector<std::string> entriesOf(const std::string& label) {
    std::vector<std::string> result;
    for (const std::string& e : journal()) {
        if (e.rfind(label + ":", 0) == 0) result.push_back(e.substr(label.size() + 1));
    }
    return result;
}

std::vector<std::string> entriesWith(const std::string& callback) {
    std::vector<std::string> result;
    for (const std::string& e : journal()) {
        if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
            e[e.size() - callback.size() - 1] == ':') {
            result.push_back(e.substr(0, e.size() - callback.size() - 1));
        }
    }
    return result;
}

}  // namespace testsupport
