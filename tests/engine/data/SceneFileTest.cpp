/*
 * Reads scene files from text and from disk into objects, writes them back to JSON and checks the
 * messages for faulty input. Reading yields either root objects or an error text; the roots enter
 * the active scene in a separate step, or through the scene manager when a registered scene is
 * loaded. One test component with many kinds of field carries most of the checks. Its class has to
 * be known before a file naming it is read, which is why those tests start with classOf<Door>().
 */
#include <fstream>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class SceneFileTest : public EngineTest {};
using nlohmann::json;

namespace {

// The values leave out 1, so the 2 in a file has to be taken as the enumerator's number; as a
// position in the list it would match nothing.
enum class Mood { Calm = 0, Angry = 2 };

// Covers plain values, an enum, lists and references to an object, a transform and a component. A
// member must be listed in describe() to be reachable from a file, so speedWhenCreated, which is
// left out, can only be set by code.
class Door : public Component {
public:
    static constexpr const char* kClassName = "Door";
    static void describe(ClassBuilder& b) {
        b.field("speed", &Door::speed);
        b.field("opened", &Door::opened);
        b.field("code", &Door::code);
        b.field("uses", &Door::uses);
        b.field("offset", &Door::offset);
        b.field("turn", &Door::turn);
        b.field("mood", &Door::mood);
        b.field("steps", &Door::steps);
        b.field("panel", &Door::panel);
        b.field("hinge", &Door::hinge);
        b.field("partner", &Door::partner);
        b.field("keys", &Door::keys);
    }
    // Keeps the speed as it stood at this moment. Had the file's fields been set later, this would
    // hold the default 1.0.
    void onCreated() override { speedWhenCreated = speed; }

    float speed = 1.0f;
    bool opened = false;
    std::string code;
    int uses = 0;
    Vec3 offset;
    Quat turn;
    Mood mood = Mood::Calm;
    std::vector<float> steps;
    Ref<SceneObject> panel;
    Ref<Transform> hinge;
    Ref<Door> partner;
    std::vector<Ref<SceneObject>> keys;
    // Differs from both the default speed and the 0.05 in the file, so a hook that did not run can
    // be told from one that ran too early.
    float speedWhenCreated = -1.0f;
};

// The two doors, ids 10 and 11, refer to each other, so no order of creation could resolve both
// links in one pass. The hinge is given an object's id although the field refers to a Transform,
// and the second key is null on purpose.
const char* kLift = R"({
  "objects": [
    { "id": 1, "name": "Lift", "tag": "Lift", "layer": 3, "position": [0, 2.5, 0], "rotation": [90, 90, 0],
      "components": [
        { "id": 10, "class": "Door", "enabled": false,
          "fields": { "speed": 0.05, "opened": true, "code": "1234", "uses": -3, "offset": [1, 2, 3],
                      "turn": [0, 0, 0, 1], "mood": 2, "steps": [0.5, 4999.5],
                      "panel": { "ref": 2 }, "hinge": { "ref": 2 }, "partner": { "ref": 11 },
                      "keys": [ { "ref": 1 }, null ] } } ],
      "children": [
        { "id": 2, "name": "Panel", "active": false,
          "components": [ { "id": 11, "class": "Door", "fields": { "partner": { "ref": 10 } } } ] } ] }
  ]
})";

// The fixed file name matters: several of the expected messages begin with it.
std::string errorOf(const std::string& text) {
    const SceneFile::Result result = SceneFile::read(text, "test.scene.json");
    return result.error;
}

size_t objectCount() { return scenes().objectCount(); }

}  // namespace

TEST_F(SceneFileTest, ASceneFileSetsEveryFieldBeforeCreatedRuns) {
    classOf<Door>();
    const SceneFile::Result result = SceneFile::read(kLift, "lift.scene.json");
    // Stops the test here on a failed read, since the lines below need the roots.
    ASSERT_TRUE(result.ok()) << result.error;
    SceneFile::addToActiveScene(result.roots);

    SceneObject* lift = findObject("Lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->tag(), "Lift");
    EXPECT_EQ(lift->layer(), 3);
    EXPECT_EQ(lift->transform().localEulerAngles(), (Vec3{90, 90, 0}));
    const Door& door = *lift->getComponent<Door>();
    EXPECT_FALSE(door.enabled());
    // The exact match with the file's value shows that the fields were set before onCreated() ran.
    // It ran even though the file has this component disabled.
    EXPECT_EQ(door.speedWhenCreated, 0.05f);
    EXPECT_EQ(door.code, "1234");
    EXPECT_EQ(door.uses, -3);
    EXPECT_EQ(door.offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(door.mood, Mood::Angry);
    EXPECT_EQ(door.steps, (std::vector<float>{0.5f, 4999.5f}));
    SceneObject& panel = lift->transform().child(0).object();
    EXPECT_EQ(door.panel.get(), &panel);
    // An object's id in a Transform field resolves to the transform of that object.
    EXPECT_EQ(door.hinge.get(), &panel.transform());
    EXPECT_EQ(door.partner.get(), panel.getComponent<Door>());
    EXPECT_EQ(panel.getComponent<Door>()->partner.get(), &door);
    EXPECT_EQ(door.keys.size(), 2u);
    EXPECT_EQ(door.keys[0].get(), lift);
    // The null entry stays in the list as an empty reference, so the positions of other keys do
    // not shift.
    EXPECT_FALSE(door.keys[1]);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SceneFileTest, ASceneFileRoundTripsThroughWriting) {
    classOf<Door>();
    const SceneFile::Result first = SceneFile::read(kLift, "lift.scene.json");
    ASSERT_TRUE(first.ok()) << first.error;
    const json written = SceneFile::write({first.roots.begin(), first.roots.end()});
    const SceneFile::Result second = SceneFile::read(written.dump(), "written.scene.json");
    ASSERT_TRUE(second.ok()) << second.error;
    // Compares two written documents, not the result with kLift, so the writer is free in its
    // layout and choice of keys as long as a second pass gives the same.
    EXPECT_EQ(SceneFile::write({second.roots.begin(), second.roots.end()}), written);
    // A float 0.05 widened to double would print as 0.05000000074505806, so the writer has to pick
    // the short decimal that reads back to the same float.
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["speed"].dump(), "0.05");
}

TEST_F(SceneFileTest, EachLoadErrorIsNamedAndNothingOfTheFileIsLoaded) {
    classOf<Door>();
    Layers::setName(9, "Level");
    struct Case {
        const char* text;
        // Part of the message is enough; some cases leave out the file name or the object's path.
        const char* expected;
    };
    // Between them the cases cover names, value types, ids, templates and the document's form.
    // Nested objects are named by path, as in "A/B". In the partner case id 1 does exist but
    // belongs to an object, which differs from a dangling id. In the double id case object A is
    // valid by itself, so it shows that objects already read are dropped too.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
         R"(test.scene.json: object "A": unknown component class "Nope")"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Door", "fields": {"sped": 1}}]}]})",
         R"(test.scene.json: object "A": component Door: unknown field "sped")"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Door", "fields": {"speed": "fast"}}]}]})",
         R"(test.scene.json: object "A": component Door: field "speed": expected float, got string "fast")"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Door", "fields": {"panel": {"ref": 7}}}]}]}]})",
         R"(test.scene.json: object "A/B": component Door: field "panel": dangling id 7)"},
        {R"({"objects": [{"id": 1, "name": "A", "components": [{"class": "Door", "fields": {"partner": {"ref": 1}}}]}]})",
         R"(field "partner": id 1 is not component reference)"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", R"(object "A": no layer named "Nowhere")"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", R"(object "A": unknown key "colour")"},
        {R"({"objects": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}]})", R"(object "B": id 4 is 0 or used twice)"},
        {R"({"objects": [{"template": "Prefabs/Missing"}]})", R"(no template at "Prefabs/Missing")"},
        {R"({"objects": [{"template": "../outside"}]})", R"(no template at "../outside")"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Door", "fields": {"uses": 1.5}}]}]})",
         R"(field "uses": expected int, got number 1.5)"},
        {R"({"objects": {}})", R"(the document must be an object with a list "objects")"},
        {R"({"objects": [)", R"(test.scene.json: not valid JSON)"},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, so anything left behind is blamed on the text that caused
        // it.
        const size_t before = objectCount();
        EXPECT_NE(errorOf(c.text).find(c.expected), std::string::npos) << errorOf(c.text) << "\n  wanted " << c.expected;
        EXPECT_EQ(objectCount(), before) << c.text;
    }
}

TEST_F(SceneFileTest, ASceneLoadedFromItsFileComesAliveAtTheEndOfTheFrame) {
    classOf<Door>();
    const std::filesystem::path folder = testsupport::freshTestFolder("assets");
    // The stream below does not create missing folders.
    std::filesystem::create_directories(folder / "Scenes");
    std::ofstream(folder / "Scenes" / "Lift.scene.json") << kLift;
    DataFolders folders = dataFolders();
    folders.assets = folder;
    setDataFolders(folders);
    // The path is relative to the assets folder and leaves out ".scene.json".
    SceneFile::registerScene("Lift", "Scenes/Lift");
    // This only asks for the scene. Its objects can be found after the frame has ended, so code
    // that needs them must not look right after the call.
    scenes().load("Lift");
    EXPECT_EQ(findObject("Lift"), nullptr);
    frames(1);
    ASSERT_NE(findObject("Lift"), nullptr);
    EXPECT_EQ(findObject("Lift")->getComponent<Door>()->speedWhenCreated, 0.05f);
}

TEST_F(SceneFileTest, FieldsCanBeReadByName) {
    Door& door = createObject("d").addComponent<Door>();
    // The result is a reference into the component, so assigning to it changes the member itself.
    fieldByName<float>(door, "speed") = 2.5f;
    EXPECT_EQ(door.speed, 2.5f);
    EXPECT_EQ(fieldByName<std::vector<float>>(door, "steps").size(), 0u);
    // The type must match the member's exactly; an int request for a float field throws instead of
    // converting.
    EXPECT_THROW(fieldByName<int>(door, "speed"), Failure);  // wrong type
    EXPECT_THROW(fieldByName<float>(door, "sped"), Failure);
}
