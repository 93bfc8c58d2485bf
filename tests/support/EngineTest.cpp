/*
 * Gives engine tests a clean start and a shared log of component callbacks. SetUp resets the
 * engine before pointing its persistent data at a new folder, and TearDown resets it again before
 * deleting that folder. Probes append "label:callback" strings to one journal, which the two query
 * functions filter by either half, keeping the order of the calls.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/data/Data.h"
#include "engine/render/Camera.h"

namespace testsupport {

// Built on first use, so code running during static initialisation in another file can already
// reach it.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

namespace {
// The journal is a static of the tests, so it resets with the engine. Animators keep records of
// their calls for the tests to read.
const bool kJournalResets = [] {
    // Runs during static initialisation; the bool exists only to trigger the registration.
    engine::addResetHook([] {
        journal().clear();
        engine::runtime().service<engine::AnimationSystem>().keepCallRecords(true);
    });
    return true;
}();
}  // namespace

engine::Camera& EngineTest::mainCamera(const engine::Vec3& position) {
    engine::SceneObject& head = engine::createObject("Main Camera");
    head.setTag(engine::Camera::kMainTag);
    head.transform().setPosition(position);
    return head.addComponent<engine::Camera>();
}

std::filesystem::path freshTestFolder(const std::string& purpose) {
    // Keeps counting across tests, so two calls in one process never share a folder, even for the
    // same purpose.
    static int counter = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vaultmere-test-" + std::to_string(getpid())) /
                                         (purpose + "-" + std::to_string(++counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void EngineTest::SetUp() {
    engine::resetEngine();
    dataFolder_ = freshTestFolder("data");
    engine::DataFolders folders = engine::DataFolders::defaults();
    folders.persistentData = dataFolder_;
    engine::setDataFolders(folders);
}

void EngineTest::TearDown() {
    engine::resetEngine();
    std::error_code ignored;
    // The parent is the per-process folder, so this also removes what a test made through
    // freshTestFolder; the error code keeps a failed deletion from throwing.
    std::filesystem::remove_all(dataFolder_.parent_path(), ignored);
}

std::vector<std::string> entriesOf(const std::string& label) {
    std::vector<std::string> result;
    for (const std::string& e : journal()) {
        // Including the colon stops label "a" from matching "ab:frame"; "a:frame" gives "frame".
        if (e.rfind(label + ":", 0) == 0) result.push_back(e.substr(label.size() + 1));
    }
    return result;
}

std::vector<std::string> entriesWith(const std::string& callback) {
    std::vector<std::string> result;
    for (const std::string& e : journal()) {
        // The strict size check leaves room for the colon, so the index below cannot wrap around.
        // For "door:frame" and "frame", index 10 - 5 - 1 = 4 is the colon, giving "door".
        if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
            e[e.size() - callback.size() - 1] == ':') {
            result.push_back(e.substr(0, e.size() - callback.size() - 1));
        }
    }
    return result;
}

}  // namespace testsupport
