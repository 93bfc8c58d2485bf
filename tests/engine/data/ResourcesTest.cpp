/*
 * Loads assets, templates and their copies through resources() from a small folder that the
 * fixture writes to disk before a test body runs. The fixture points the engine's asset folder
 * there, so paths in the tests are relative to it and leave out the file extension. A loaded asset
 * or template is one shared object, while loadCopy() and scene files make separate objects from a
 * template. Direct loads, loads that finish in a later frame and loads through a scene file are
 * checked against the same few files.
 */
#include <fstream>

#include "engine/core/FieldCodec.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// One reference is filled by the template file and the other by a test at run time, so copying can
// be checked for a target inside the template and for one outside it.
class Latch : public Component {
public:
    static constexpr const char* kClassName = "Latch";
    static void describe(ClassBuilder& b) {
        b.field("bolt", &Latch::bolt);
        b.field("outside", &Latch::outside);
    }
    Ref<SceneObject> bolt;
    Ref<SceneObject> outside;
};

// Parent folders are made first because an ofstream does not create directories. The stream is a
// temporary that closes at the end of its statement, so the bytes are on disk before the function
// returns and a loader can read them.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Puts the lowest byte first, the order a RIFF file uses: le(8000, 2) gives 0x40, 0x1F, since 8000
// is 0x1F40. A size above 4 would shift a 32-bit value by 32 bits or more, which is undefined.
std::string le(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A mono 16-bit WAVE file of the given number of samples.
std::string waveFile(uint32_t sampleRate, uint32_t samples) {
    // Two bytes for a 16-bit sample, so 4000 samples make 8000 data bytes. The RIFF size is then
    // 8036: the 36 covers the header bytes that follow the size field.
    const uint32_t dataBytes = samples * 2;
    return "RIFF" + le(36 + dataBytes, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(sampleRate, 4) +
           le(sampleRate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
}

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the folder change below is made on top of whatever it
        // prepares.
        EngineTest::SetUp();
        // The Gate template names Latch only as text, so the class is made known before a file
        // that uses it is read.
        classOf<Latch>();
        root_ = testsupport::freshTestFolder("assets");
        DataFolders folders = dataFolders();
        // The assets lie one level below root_, which leaves room beside them for a file that
        // loads must not reach. Only this member of the folders changes; the others keep their
        // values.
        folders.assets = root_ / "assets";
        setDataFolders(folders);
        // The reference to id 2 stands ahead of the object that has that id, so it can be resolved
        // only after the children are known.
        write("Prefabs/Gate.template.json", R"({"objects": [{"id": 1, "name": "Gate", "components": [
            {"class": "Latch", "fields": {"bolt": {"ref": 2}}}], "children": [{"id": 2, "name": "Bolt"}]}]})");
        // The template's only object is the template itself, so expanding it without a check would
        // not end.
        write("Prefabs/Loop.template.json", R"({"objects": [{"template": "Prefabs/Loop"}]})");
        write("Sounds/Click.wav", waveFile(8000, 4000));
        write("Notes/Hello.txt", "hello");
        writeFile(root_ / "secret.txt", "outside the assets");
    }
    void write(const std::string& path, const std::string& bytes) { writeFile(root_ / "assets" / path, bytes); }

    std::filesystem::path root_;
};

}  // namespace

TEST_F(ResourcesTest, ATemplateIsSharedAndARenameShowsInLaterCopies) {
    SceneObject* gate = resources().templateAt("Prefabs/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(resources().templateAt("Prefabs/Gate"), gate);
    EXPECT_FALSE(gate->activeInHierarchy());
    EXPECT_EQ(findObject("Gate"), nullptr);  // templates are in no scene

    SceneObject* first = resources().loadCopy("Prefabs/Gate");
    // The pointer is the shared template, so the new name reaches copies made from now on. The
    // first copy already has a name of its own and keeps it.
    gate->setName("Prefabs/Gate");
    SceneObject* second = resources().loadCopy("Prefabs/Gate");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Gate(Clone)");
    EXPECT_EQ(second->name(), "Prefabs/Gate(Clone)");
}

TEST_F(ResourcesTest, ReferencesInsideACopyPointIntoTheCopy) {
    SceneObject* gate = resources().templateAt("Prefabs/Gate");
    SceneObject& elsewhere = createObject("Elsewhere");
    // The target is not part of the template, so a copy must keep pointing at it. The bolt target
    // is part of it and must be swapped for the copy's own child.
    gate->getComponent<Latch>()->outside = elsewhere;
    SceneObject* copy = resources().loadCopy("Prefabs/Gate");
    const Latch& latch = *copy->getComponent<Latch>();
    EXPECT_EQ(latch.bolt.get(), &copy->transform().child(0).object());
    EXPECT_EQ(latch.outside.get(), &elsewhere);
}

TEST_F(ResourcesTest, AssetsLoadOnceWithWhatTheirFilesSay) {
    AudioClip* click = resources().load<AudioClip>("Sounds/Click");
    ASSERT_NE(click, nullptr);
    // 4000 samples at 8000 per second last 0.5 seconds, which a float holds exactly.
    EXPECT_EQ(click->length(), 0.5f);
    EXPECT_EQ(click->name(), "Click");
    EXPECT_EQ(resources().load<AudioClip>("Sounds/Click"), click);
    EXPECT_EQ(resources().load<TextAsset>("Notes/Hello")->text(), "hello");
    EXPECT_EQ(resources().load<Image>("Notes/Hello"), nullptr);  // wrong kind
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootOrNameNothingGiveNothingAndALogLine) {
    // The backslash and double slash cases would otherwise lead to a note that exists, so they
    // show that the form of a path is judged, not just whether a file is there.
    for (const char* path : {"../secret", "/etc/passwd", "Notes/../../secret", "Notes\\Hello", "", "Notes//Hello"}) {
        // Without clearing, a refusal logged for an earlier path would satisfy the check for this
        // one.
        log().clear();
        EXPECT_EQ(resources().loadAsset(path), nullptr) << path;
        EXPECT_EQ(resources().templateAt(path), nullptr) << path;
        EXPECT_TRUE(log().contains("refused")) << path;
    }
    // The text of "Link/secret" has no dots or leading slash. Only following the link, which leads
    // back to root_, shows that the target is outside the assets.
    std::filesystem::create_directory_symlink(root_, root_ / "assets" / "Link");
    EXPECT_EQ(resources().loadAsset("Link/secret"), nullptr);
    EXPECT_EQ(resources().loadAsset("Sounds/Nothing"), nullptr);
    EXPECT_TRUE(log().contains("no asset at \"Sounds/Nothing\""));
}

TEST_F(ResourcesTest, ATemplateThatContainsItselfIsRefused) {
    EXPECT_EQ(resources().templateAt("Prefabs/Loop"), nullptr);
    EXPECT_TRUE(log().contains("contains itself"));
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteInALaterFrameWithTheSharedAsset) {
    frames(1);
    int calls = 0;
    // The callback holds calls by reference, so the frame that completes the load has to run while
    // this test is still in scope.
    const auto clip = resources().loadAsync("Sounds/Click", [&](const AsyncLoad& done) {
        ++calls;
        EXPECT_TRUE(done.asset);
    });
    const auto gate = resources().loadAsync("Prefabs/Gate");
    const auto missing = resources().loadAsync("Nothing/Here");
    EXPECT_FALSE(clip->done);
    frames(1);
    EXPECT_TRUE(clip->done);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clip->asset.get(), resources().loadAsset("Sounds/Click"));
    EXPECT_EQ(gate->templateObject.get(), resources().templateAt("Prefabs/Gate"));
    // A load that finds nothing still completes, so done alone does not mean there is an asset;
    // found() tells the two apart.
    EXPECT_TRUE(missing->done);
    EXPECT_FALSE(missing->found());
}

TEST_F(ResourcesTest, ATemplateInsideASceneFileIsCopiedWithItsOverrides) {
    const SceneFile::Result result =
        SceneFile::read(R"({"objects": [{"template": "Prefabs/Gate", "name": "Front gate", "position": [1, 2, 3]}]})",
                        "yard.scene.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // Reading only builds the objects. They have to be added to a scene before findObject() can
    // see them.
    SceneFile::addToActiveScene(result.roots);
    SceneObject* gate = findObject("Front gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->transform().position(), (Vec3{1, 2, 3}));
    // The overrides replace the name and position, while the bolt reference from the template
    // leads to this copy's own child.
    EXPECT_EQ(gate->getComponent<Latch>()->bolt.get(), &gate->transform().child(0).object());
}
