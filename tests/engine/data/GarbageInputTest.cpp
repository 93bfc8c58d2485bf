/*
 * Feeds broken input to the scene loader and the record reader. One generator supplies both with
 * cut-off text, random bytes and valid JSON of the wrong shape. The loader must report an error
 * and create nothing, while the reader may return no record or an object.
 */
#include <fstream>
#include <random>

#include "engine/data/RecordFiles.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class GarbageInputTest : public EngineTest {};

namespace {

const std::string kValidScene = R"({"format": "vaultmere-scene-1", "objects": [
  {"id": 1, "name": "A", "tag": "Prop", "layer": 0, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "children": [{"id": 2, "name": "B", "active": false}]},
  {"template": "Prefabs/None", "name": "C"}]})";

// Truncations of a valid text, and random bytes of several sizes, all from one seed.
std::vector<std::string> garbage(const std::string& valid) {
    std::vector<std::string> inputs;
    // The lengths start at 0 and stop short of the full text. For {"y": 12.5}, which has 11
    // characters, this gives the empty text and {"y": 1.
    for (size_t length = 0; length < valid.size(); length += 7) inputs.push_back(valid.substr(0, length));
    // The fixed seed produces the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20261226);
    for (size_t size : {1, 2, 16, 100, 1000, 10000}) {
        for (int i = 0; i < 10; ++i) {
            std::string bytes(size, '\0');
            for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
            inputs.push_back(bytes);
        }
    }
    // Valid JSON of the wrong shapes.
    for (const char* text : {"null", "[]", "{}", "1e999", R"({"objects": [1, "x", null, []]})",
                             R"({"objects": [{"children": 5}]})", R"({"objects": [{"components": [{"class": 3}]}]})",
                             R"({"objects": [{"name": "A", "id": 1.5}]})", R"({"objects": [{"position": [1, 2]}]})"}) {
        inputs.emplace_back(text);
    }
    return inputs;
}

}  // namespace

TEST_F(GarbageInputTest, TheSceneLoaderRefusesGarbageClearlyAndLeavesNothing) {
    for (const std::string& input : garbage(kValidScene)) {
        const SceneFile::Result result = SceneFile::read(input, "garbage.scene.json");
        EXPECT_FALSE(result.ok());
        // Finding the prefix at position 0 means the message starts with the file name.
        EXPECT_EQ(result.error.rfind("garbage.scene.json: ", 0), 0u) << result.error;
        EXPECT_TRUE(result.roots.empty());
    }
    EXPECT_EQ(scenes().objectCount(), 0u);
}

TEST_F(GarbageInputTest, TheRecordReaderTurnsGarbageIntoTheDefaultRecord) {
    const RecordFiles records(dataFolder() / "streaming", dataFolder() / "persistent");
    std::filesystem::create_directories(dataFolder() / "persistent");
    for (const std::string& input : garbage(R"({"y": 12.5})")) {
        // The file is replaced for each input, and binary mode keeps the bytes unchanged. The
        // temporary stream closes before the record is loaded.
        std::ofstream(dataFolder() / "persistent" / "playerData.json", std::ios::binary | std::ios::trunc) << input;
        const std::optional<nlohmann::json> record = records.load("playerData");
        if (record) {
            // Valid JSON such as null or [] must not come through as a record.
            EXPECT_TRUE(record->is_object());
        }
    }
}
