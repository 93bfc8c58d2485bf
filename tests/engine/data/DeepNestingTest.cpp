/*
 * Checks that deeply nested or very large scene data is refused with a short message, and that the
 * deepest data allowed still loads and can be destroyed. Helpers build the JSON as plain text with
 * loops, so the test itself does not recurse. Scene text goes straight to SceneFile::read, while
 * templates are first written to a fresh assets folder, where the engine looks them up by path.
 * The sizes are chosen to fall just inside or just outside the limits.
 */
#include <fstream>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonInput.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Gauge : public Component {
public:
    static constexpr const char* kClassName = "Gauge";
    static void describe(ClassBuilder& b) { b.field("level", &Gauge::level); }
    float level = 0.0f;
};

// Objects nested `depth` deep, each the only child of the one above; the innermost is `innermost`.
std::string nestedObjects(int depth, const std::string& innermost = R"({"name": "Core"})") {
    // A depth of 3 writes two shells around the innermost object. A depth of 1 returns the
    // innermost object alone.
    std::string text;
    for (int i = 1; i < depth; ++i) text += R"({"name": "Shell", "children": [)";
    text += innermost;
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

// A value nested `depth` arrays deep, written without recursion.
std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class DeepNestingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base setup comes first, since the folders changed below are read from the engine it
        // prepares.
        EngineTest::SetUp();
        // Asking for the class makes Gauge known before any scene text refers to it by name.
        classOf<Gauge>();
        DataFolders folders = dataFolders();
        folders.assets = testsupport::freshTestFolder("assets");
        setDataFolders(folders);
    }

    static void writeTemplate(const std::string& path, const std::string& objects) {
        const std::filesystem::path file = dataFolders().assets / (path + ".template.json");
        std::filesystem::create_directories(file.parent_path());
        // A template file has the same outer form as a scene. The temporary stream closes at the
        // end of the statement, so the file is complete before anything reads it.
        std::ofstream(file) << scene(objects);
    }

    static int depthBelow(const SceneObject& object) {
        // The object itself counts as 1 and only the first child is followed, which is enough for
        // a chain. The loop avoids recursion on deep trees.
        int depth = 1;
        const Transform* t = &object.transform();
        while (t->childCount() > 0) {
            t = &t->child(0);
            ++depth;
        }
        return depth;
    }
};

}  // namespace

TEST_F(DeepNestingTest, NestingPastTheLimitIsRefusedClearlyWhereverItIs) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"objects a hundred thousand deep", scene(nestedObjects(100000))},
        {"a field value a million arrays deep",
         scene(R"({"name": "A", "components": [{"class": "Gauge", "fields": {"level": )" + nestedArrays(1000000) +
               "}}]}")},
        {"objects one past the limit", scene(nestedObjects(64))},
    };
    // The scene's own object and array take 2 levels, each shell adds 2 and the innermost object
    // 1. So 64 objects make 2 + 63 * 2 + 1 = 129 levels, one too many, while 63 make 127.
    for (const auto& [what, text] : cases) {
        const SceneFile::Result result = SceneFile::read(text, "deep.scene.json");
        EXPECT_EQ(result.error, "deep.scene.json: nested too deep (more than 128 levels of arrays and objects)") << what;
    }
    // A refused scene must not leave objects behind from the part that was read.
    EXPECT_EQ(scenes().objectCount(), 0u);
}

TEST_F(DeepNestingTest, AnOffendingValueIsCutBeforeItIsWrittenIntoTheMessage) {
    // The 100 arrays sit 6 levels down and reach level 106, below the nesting limit, so the value
    // is refused for its type and not for its depth.
    const std::vector<std::string> values = {nestedArrays(100), "\"" + std::string(1000000, 'x') + "\"",
                                             "[7" + repeated(", 7", 100000) + "]",
                                             R"({")" + std::string(100000, 'k') + R"(": 1})"};
    for (const std::string& value : values) {
        const SceneFile::Result result =
            SceneFile::read(scene(R"({"name": "A", "components": [{"class": "Gauge", "fields": {"level": )" + value + "}}]}"),
                            "cut.scene.json");
        // The bound holds for the whole message, whatever the size of the value. On failure only
        // the first 300 characters are printed.
        EXPECT_LT(result.error.size(), 200u) << result.error.substr(0, 300);
        EXPECT_NE(result.error.find(R"(object "A": component Gauge: field "level": expected float, got )"), std::string::npos)
            << result.error.substr(0, 300);
        EXPECT_NE(result.error.find("..."), std::string::npos) << result.error.substr(0, 300);
    }
    // Messages name the object as well, so an overlong name must not make them grow either.
    const std::string longName(100000, 'n');
    const SceneFile::Result named = SceneFile::read(scene(R"({"name": ")" + longName + R"(", "colour": 1})"), "cut.scene.json");
    EXPECT_LT(named.error.size(), 200u);
}

TEST_F(DeepNestingTest, TheDeepestTreesAndTemplateChainsAllowedLoadAndLive) {
    // Eight templates inside one another, each 62 objects deep: about 500 levels of objects in all.
    constexpr int kChain = static_cast<int>(Resources::kMaxTemplateNesting);
    for (int i = 1; i <= kChain; ++i) {
        // Each template ends in a reference to the next one, and the last ends in Core.
        const std::string inner = i < kChain ? R"({"template": "Prefabs/Chain)" + std::to_string(i + 1) + R"("})"
                                             : R"({"name": "Core", "components": [{"class": "Gauge"}]})";
        // With 62 objects the innermost is at level 125, and Core's component list and component
        // bring that to 127. One more object would make 129.
        writeTemplate("Prefabs/Chain" + std::to_string(i), nestedObjects(62, inner));
    }
    const SceneFile::Result result = SceneFile::read(scene(nestedObjects(63, R"({"template": "Prefabs/Chain1"})")),
                                                     "deepest.scene.json");
    ASSERT_TRUE(result.ok()) << result.error;
    SceneFile::addToActiveScene(result.roots);
    frames(2);
    ASSERT_EQ(result.roots.size(), 1u);
    // A reference is replaced by the template's top object and adds no depth. That leaves 62
    // shells from the scene, 61 from each of the 8 templates and Core: 62 + 488 + 1 = 551.
    EXPECT_EQ(depthBelow(*result.roots.front()), 62 + kChain * 61 + 1);
    EXPECT_NE(findObject("Core"), nullptr);
    // Destroying the root has to take down the whole chain, which the search for Core at the far
    // end confirms.
    destroy(*result.roots.front());
    frames(1);
    EXPECT_EQ(findObject("Core"), nullptr);
}

TEST_F(DeepNestingTest, ATemplateChainPastTheLimitIsRefused) {
    // One more than the limit gives nine links, so the chain from Link1 is refused at Link9.
    constexpr int kChain = static_cast<int>(Resources::kMaxTemplateNesting) + 1;
    for (int i = 1; i <= kChain; ++i) {
        const std::string object = i < kChain ? R"({"template": "Prefabs/Link)" + std::to_string(i + 1) + R"("})"
                                              : R"({"name": "End"})";
        writeTemplate("Prefabs/Link" + std::to_string(i), object);
    }
    EXPECT_EQ(resources().templateAt("Prefabs/Link1"), nullptr);
    EXPECT_TRUE(log().contains(R"(template "Prefabs/Link9" is nested too deep: more than 8 templates inside one another, from "Prefabs/Link1")"));
    // Starting at Link2 leaves eight links. It must load even after the refusal, so the failed
    // attempt may not mark the inner templates as bad.
    EXPECT_NE(resources().templateAt("Prefabs/Link2"), nullptr) << "a chain of eight is allowed";
}
