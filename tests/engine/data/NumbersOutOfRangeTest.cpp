/*
 * Feeds the scene, controller and video loaders JSON whose numbers do not fit their targets, and
 * checks that each text is refused with a message naming the field or key. Scene text is parsed
 * straight from memory, so its error comes back in the result. Controller and video texts are
 * first written under a fresh assets folder and loaded by path, and their error is taken from the
 * last log line. The cases are tables of label, JSON and expected message fragment, run through
 * one loop per loader.
 */
#include <fstream>

#include "engine/EngineClasses.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavAgent.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// One refused input. The message is a fragment to be found inside the reported error, so wording
// around it may change without breaking the case.
struct Case {
    const char* what;
    std::string text;
    const char* message;
};

class NumbersOutOfRangeTest : public testsupport::EngineTest {
protected:
    // The base set-up runs first. Only the assets folder is replaced in the copied settings, so
    // the other data folders stay as they were.
    void SetUp() override {
        EngineTest::SetUp();
        registerEngineClasses();
        DataFolders folders = dataFolders();
        folders.assets = testsupport::freshTestFolder("assets");
        setDataFolders(folders);
    }

    // Writes the file under the assets folder and loads it as an asset.
    static std::string loadError(const std::string& path, const std::string& extension, const std::string& text) {
        // The extension goes on the file alone; the loader is given the bare path. "Anim/Numbers"
        // is written as Anim/Numbers.controller.json and asked for as "Anim/Numbers".
        const std::filesystem::path file = dataFolders().assets / (path + extension);
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file, std::ios::binary) << text;
        // Clearing here makes the last line belong to this load. The bracketed results below match
        // no expected message, so a wrong outcome shows up in the failure text.
        log().clear();
        if (resources().loadAsset(path)) return "(loaded)";
        return log().lines().empty() ? "(no log line)" : log().lines().back().text;
    }
};

// The fields are spliced in as raw JSON text, so a number reaches the parser with the digits the
// case wrote and not after a C++ conversion.
std::string agent(const std::string& fields) {
    return R"({"objects": [{"name": "Runner", "components": [{"class": "NavAgent", "fields": )" + fields + "}]}]}";
}

std::string controller(const std::string& defaultValue, const std::string& eventArgument) {
    return R"({"parameters": [{"name": "Level", "type": "int", "default": )" + defaultValue +
           R"(}], "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1,
           "events": [{"time": 0.5, "method": "Step", "int": )" + eventArgument + "}]}]}]}";
}

}  // namespace

TEST_F(NumbersOutOfRangeTest, SceneFilesRefuseNumbersTheirFieldsCannotHoldAndNameTheField) {
    // 18446744073709551615 is 2^64 - 1, whose bits are -1 as a signed number, and 4294967296 is
    // 2^32, whose low 32 bits are 0: a plain cast would accept both. 18446744073709551617 does not
    // fit 64 bits at all, so the parser holds it as a double, which is why its message shows
    // 1.8446744073709552e+19.
    const std::vector<Case> cases = {
        {"an unsigned number past the signed range (it once read as -1)", agent(R"({"areaMask": 18446744073709551615})"),
         R"(field "areaMask": expected int within 32 bits, got number 18446744073709551615)"},
        {"past 32 bits", agent(R"({"areaMask": 4294967296})"), R"(field "areaMask": expected int within 32 bits)"},
        {"1e300 for an int", agent(R"({"areaMask": 1e300})"), R"(field "areaMask": expected int, got number 1e+300)"},
        {"1e300 for a float", agent(R"({"speed": 1e300})"), R"(field "speed": expected float within its range)"},
        {"a vector component past the float range", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         R"(object "A": "position": expected vector3)"},
        {"an enumeration past 32 bits",
         R"({"objects": [{"name": "Post", "components": [{"class": "NavObstacle", "fields": {"shape": 9223372036854775808}}]}]})",
         R"(field "shape": expected int within 32 bits)"},
        {"an id past the signed range", R"({"objects": [{"id": 18446744073709551615, "name": "A"}]})",
         R"(object "A": "id" must be a whole number within 64 bits, not 18446744073709551615)"},
        {"a layer past the signed range", R"({"objects": [{"name": "A", "layer": 18446744073709551617}]})",
         R"(object "A": "layer" must be a layer name or a number from 0 to 31, not 1.8446744073709552e+19)"},
        {"a reference id past the signed range",
         R"({"objects": [{"name": "Jump", "components": [{"class": "NavLink", "fields": {"start": {"ref": 18446744073709551615}}}]}]})",
         R"(field "start": expected transform reference, got object {"ref": 18446744073709551615})"},
    };
    for (const Case& c : cases) {
        const SceneFile::Result result = SceneFile::read(c.text, "numbers.scene.json");
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << "\n  got " << result.error;
        // A refused file yields no roots at all, not the part read before the bad number.
        EXPECT_TRUE(result.roots.empty()) << c.what;
    }
    // Reading alone must not put objects into the live scenes.
    EXPECT_EQ(scenes().objectCount(), 0u);
}

TEST_F(NumbersOutOfRangeTest, ControllerAndVideoFilesRefuseNumbersOutOfRangeAndNameTheKey) {
    const std::vector<Case> cases = {
        {"a controller's int default past the signed range", controller("18446744073709551615", "1"),
         R"(parameter "Level": "default" must fit in 32 bits)"},
        {"a controller's event argument past 32 bits", controller("0", "4294967296"),
         R"(an event: "int" must fit in 32 bits)"},
        {"a controller's event argument of 1e300", controller("0", "1e300"), R"(an event: "int" must be a whole number)"},
    };
    for (const Case& c : cases) {
        // The cases share one path, so a refused load must not be remembered: the next case has to
        // be read from the newly written text.
        const std::string error = loadError("Anim/Numbers", ".controller.json", c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got " << error;
    }
    const std::vector<Case> videos = {
        {"a width of 1e300", R"({"length": 2, "width": 1e300})", R"("width" must be a whole number from 0 to 65535, not 1e+300)"},
        {"a negative height", R"({"length": 2, "height": -1})", R"("height" must be a whole number from 0 to 65535, not -1)"},
        {"audio tracks past the signed range", R"({"length": 2, "audioTracks": 18446744073709551615})",
         R"("audioTracks" must be a whole number from 0 to 255)"},
        {"a length past the float range", R"({"length": 1e300})", R"("length" must be a number of seconds, not 1e+300)"},
    };
    int index = 0;
    for (const Case& c : videos) {
        const std::string error = loadError("Videos/Clip" + std::to_string(index++), ".video.json", c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got " << error;
    }
    // The ends of the ranges are still accepted: 65535 for a width and 0 for the audio tracks.
    // Without this, a loader refusing everything would pass the cases above.
    EXPECT_EQ(loadError("Videos/Fine", ".video.json", R"({"length": 2, "width": 65535, "audioTracks": 0})"), "(loaded)");
    EXPECT_EQ(resources().load<VideoClip>("Videos/Fine")->width(), 65535);
}
