/*
 * Checks how nested records in a component's fields are read from and written to scene files. Gate
 * holds a list of Leaf records, each with a Hinge record, a list of numbers and a handle to an
 * object. The gate() helper wraps a piece of JSON in a whole scene and reads it, so each test
 * states only the leaves it is about.
 */
#include <string>
#include <vector>

#include "engine/core/RecordCodec.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

struct Hinge {
    float angle = 90.0f;
    std::string name = "hinge";
    static void describeRecord(RecordFields<Hinge>& f) {
        f.field("angle", &Hinge::angle);
        f.field("name", &Hinge::name);
    }
};

struct Leaf {
    Hinge hinge;
    std::vector<int> marks;
    Ref<SceneObject> handle;
    static void describeRecord(RecordFields<Leaf>& f) {
        f.field("hinge", &Leaf::hinge);
        f.field("marks", &Leaf::marks);
        f.field("handle", &Leaf::handle);
    }
};

class Gate : public Component {
public:
    static constexpr const char* kClassName = "Gate";
    static void describe(ClassBuilder& b) { b.field("leaves", &Gate::leaves); }
    std::vector<Leaf> leaves;
};

class RecordCodecTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registers Gate before a file is read, since the file knows the class only by its name.
        classOf<Gate>();
    }

    // The child with id 2 is there to be pointed at: {"ref": 2} in a leaf resolves to it.
    static SceneFile::Result gate(const std::string& leaves) {
        return SceneFile::read(R"({"objects": [{"id": 1, "name": "Gate", "components": [{"class": "Gate", "fields":
            {"leaves": )" + leaves + R"(}}], "children": [{"id": 2, "name": "Handle"}]}]})",
                               "Gate.scene.json");
    }
};

TEST_F(RecordCodecTest, ARecordReadsItsFieldsByNameAndKeepsTheDefaultsOfThoseLeftOut) {
    const SceneFile::Result read = gate(R"([{"hinge": {"angle": 45}, "marks": [1, 2], "handle": {"ref": 2}}, {}])");
    ASSERT_TRUE(read.ok()) << read.error;
    const Gate& g = *read.roots.front()->getComponent<Gate>();
    ASSERT_EQ(g.leaves.size(), 2u);
    EXPECT_EQ(g.leaves[0].hinge.angle, 45.0f);
    EXPECT_EQ(g.leaves[0].hinge.name, "hinge");
    EXPECT_EQ(g.leaves[0].marks, (std::vector<int>{1, 2}));
    EXPECT_EQ(g.leaves[0].handle->name(), "Handle");
    EXPECT_EQ(g.leaves[1].hinge.angle, 90.0f);

    // Written back, every field is there; a copy's references point into the copy.
    const std::string written = SceneFile::write({read.roots.front()}).dump();
    EXPECT_NE(written.find("\"angle\":45"), std::string::npos) << written;
    EXPECT_NE(written.find("\"name\":\"hinge\""), std::string::npos) << written;
    // The reader only hands the roots back; they join a scene here, before one is copied.
    SceneFile::addToActiveScene(read.roots);
    const SceneObject& copy = instantiate(*read.roots.front());
    const Gate& copied = *copy.getComponent<Gate>();
    // Compares addresses, not names, because the original's child is called "Handle" too.
    EXPECT_EQ(copied.leaves[0].handle.get(), &copy.transform().findChild("Handle")->object());
}

TEST_F(RecordCodecTest, AnUnknownOrWrongFieldRefusesTheFileAndIsNamed) {
    struct Case {
        const char* leaves;
        const char* named;
    };
    // An unknown name, a wrong type inside a nested record, and a number where a record belongs.
    // In the second case the error must name the inner field.
    for (const Case& c : {Case{R"([{"hinges": {}}])", "hinges"}, Case{R"([{"hinge": {"angle": "wide"}}])", "angle"},
                          Case{R"([{"hinge": 3}])", "hinge"}}) {
        SCOPED_TRACE(c.leaves);
        const SceneFile::Result read = gate(c.leaves);
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error.find(c.named), std::string::npos) << read.error;
    }
}

}  // namespace
