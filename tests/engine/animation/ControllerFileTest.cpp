/*
 * Loads controller files from a scratch assets folder through resources() and checks both ways it
 * can go: a good file ends up in a working Animator, a bad one gives nullptr and a log line that
 * says where the fault is. The bad files are made from one small valid text by swapping a single
 * piece of it, so a refusal can be traced to that piece. The fixture points the engine at the
 * scratch folder before a test writes or loads. The last test goes round the JSON and hands a
 * description straight to AnimatorController::build.
 */
#include <cmath>
#include <fstream>

#include "engine/animation/AnimationClasses.h"
#include "engine/data/Data.h"
#include "tests/engine/animation/AnimatorFixture.h"

using namespace engine;
using animtest::AnimatorTest;
using animtest::looping;
using animtest::oneLayer;

namespace {

// The example of assets/FORMAT.md.
const char* kHero = R"({
  "format": "vaultmere-controller-1",
  "parameters": [
    { "name": "Speed", "type": "float", "default": 0 },
    { "name": "RunRate", "type": "float", "default": 1 },
    { "name": "Grounded", "type": "bool", "default": true },
    { "name": "Jump", "type": "trigger" }
  ],
  "layers": [
    {
      "name": "Base",
      "weight": 1,
      "defaultState": "Idle",
      "states": [
        { "name": "Idle", "length": 1.5, "loop": true },
        { "name": "Run", "length": 0.8, "speed": 1.2, "multiplier": "RunRate", "loop": true,
          "events": [ { "time": 0.25, "method": "Footstep", "int": 0 }, { "time": 0.75, "method": "Footstep", "int": 1 } ],
          "rootMotion": { "velocity": [0, 0, 3], "angularVelocity": 0 } },
        { "name": "Jump", "length": 0.6 }
      ],
      "transitions": [
        { "from": "Idle", "to": "Run", "duration": 0.2,
          "conditions": [ { "parameter": "Speed", "test": "greater", "value": 0.1 } ] },
        { "from": "Jump", "to": "Idle", "exitTime": 1, "duration": 0.1 },
        { "fromAnyState": true, "to": "Jump", "conditions": [ { "parameter": "Jump", "test": "set" } ] }
      ]
    }
  ]
})";

// The asset is named without its suffix: "Anim/Hero" has to lead to Anim/Hero.controller.json. The
// two other fields are read back by the test, to show that fields of the component arrive along
// with the controller.
const char* kHeroTemplate = R"({"objects": [{"name": "Hero", "components": [
    {"class": "Animator", "fields": {"controller": {"asset": "Anim/Hero"}, "applyRootMotion": true, "speed": 2}}]}]})";

// A small valid file with one fault put in by text replacement.
const char* kBase = R"({"parameters": [{"name": "Go", "type": "bool"}, {"name": "Level", "type": "int"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5, "method": "Step"}]}, {"name": "Run", "length": 1}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "test": "true"}]}]}]})";

// One row: a fault to put into kBase and the complaint it must bring. The text in from has to
// occur in kBase as it stands, spaces included, and its first occurrence is the one replaced.
struct BadFile {
    const char* fault;
    const char* from;  // replaced in kBase; nullptr: the whole file is the replacement
    const char* to;
    // Looked for as a part of the log line, so a row can leave out the beginning, such as the
    // layer.
    const char* message;
};

// The text around a value picks the state: "length": 1 followed by "events" is found in Idle,
// while "length": 1 followed by }] is found in Run. Some rows cause a second fault on the side,
// and the expected message then fixes which one is reported. Misspelling "length" also leaves Idle
// without a length, yet the unknown key must be named; renaming Run to Idle also leaves the
// transition without its target, yet the double name must be named. "Level" exists but is an int,
// so the multiplier row tests the type and not the lookup.
const BadFile kBadFiles[] = {
    {"not JSON", nullptr, "{\"layers\": [", "not valid JSON"},
    {"unknown key", R"("length": 1, "events")", R"("lenght": 1, "events")",
     R"(layer "Base": state "Idle": unknown key "lenght")"},
    {"missing length", R"({"name": "Run", "length": 1})", R"({"name": "Run"})",
     R"(layer "Base": state "Run": "length" is missing)"},
    {"wrong type", R"("length": 1, "events")", R"("length": "long", "events")",
     R"(layer "Base": state "Idle": "length" must be a number)"},
    {"length not above 0", R"("length": 1, "events")", R"("length": 0, "events")",
     R"(layer "Base": state "Idle": "length" must be a number above 0)"},
    {"event out of its pass", R"("time": 0.5)", R"("time": 1.5)",
     R"(layer "Base": state "Idle": event "Step": "time" must be in [0, 1])"},
    {"two event arguments", R"("method": "Step")", R"("method": "Step", "int": 1, "string": "x")",
     R"(state "Idle": an event: it takes at most one of "int", "float" and "string")"},
    {"unknown target state", R"("to": "Run")", R"("to": "Nowhere")",
     R"(layer "Base": transition from "Idle" to "Nowhere": "to" names no state)"},
    {"unknown parameter", R"("parameter": "Go")", R"("parameter": "Ghost")",
     R"(transition from "Idle" to "Run": condition on "Ghost": no such parameter)"},
    {"test of the wrong type", R"("test": "true")", R"("test": "greater", "value": 1)",
     R"(condition on "Go": the test does not fit the parameter's type)"},
    {"unknown test", R"("test": "true")", R"("test": "maybe")", R"("test" must be greater, less)"},
    {"nothing to wait for", R"("conditions": [{"parameter": "Go", "test": "true"}])", R"("conditions": [])",
     "it needs a condition or an exit time"},
    {"multiplier not a float", R"("length": 1}])", R"("length": 1, "multiplier": "Level"}])",
     R"(state "Run": "multiplier" "Level" names no float parameter)"},
    {"state named twice", R"({"name": "Run", "length": 1})", R"({"name": "Idle", "length": 1})",
     R"(layer "Base": state "Idle": the name is used twice)"},
    {"unknown default state", R"("defaultState": "Idle")", R"("defaultState": "Sleep")",
     R"(layer "Base": "defaultState" "Sleep" names no state of it)"},
    {"weight out of range", R"("name": "Base",)", R"("name": "Base", "weight": 2,)",
     R"(layer "Base": "weight" must be in [0, 1])"},
    {"trigger default", R"("type": "int"})", R"("type": "trigger", "default": 1})", "a trigger takes no \"default\""},
    {"huge number", R"("length": 1, "events")", R"("length": 1e300, "events")", R"("length" is out of range)"},
    {"no layers", nullptr, R"({"layers": []})", "it needs at least one layer"},
};

// Adds an assets folder of its own to the animator fixture, so the tests here read files they
// wrote themselves.
class ControllerFileTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Needed before the template is loaded, since that names its component by class,
        // "Animator".
        registerAnimationClasses();
        root_ = testsupport::freshTestFolder("anim-assets");
        // Starts from the folders now in force and changes the assets folder alone; the others
        // keep their values.
        DataFolders folders = dataFolders();
        folders.assets = root_;
        setDataFolders(folders);
    }
    // The path is relative to the scratch folder and carries the full suffix, unlike the paths
    // given to load and loadCopy.
    void write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root_ / path;
        // An output stream does not make folders, so "Anim" and "Prefabs" must exist first. A
        // folder that is already there is no error.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // load right after it sees the whole text.
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

// Builds the file text for a row. With no from text the row brings the whole file, as for broken
// JSON or an empty list of layers.
std::string withFault(const BadFile& bad) {
    if (!bad.from) return bad.to;
    std::string text = kBase;
    const size_t at = text.find(bad.from);
    // A row whose text no longer occurs in kBase must fail here, with that text shown; otherwise a
    // later edit of kBase would quietly turn the row into a load of a valid file.
    EXPECT_NE(at, std::string::npos) << bad.from;
    // The check above does not end the function, and replace throws when given npos as its
    // position, so the text goes back unchanged in that case.
    return at == std::string::npos ? text : text.replace(at, std::string(bad.from).size(), bad.to);
}

}  // namespace

TEST_F(ControllerFileTest, TheDocumentedExampleLoadsIntoAnAnimatorFromATemplate) {
    write("Anim/Hero.controller.json", kHero);
    write("Prefabs/Hero.template.json", kHeroTemplate);
    SceneObject* hero = resources().loadCopy("Prefabs/Hero");
    ASSERT_NE(hero, nullptr);
    Animator& animator = *hero->getComponent<Animator>();
    ASSERT_TRUE(animator.controller);
    // The controller is named after the last part of its path, without folder and suffix.
    EXPECT_EQ(animator.controller->name(), "Hero");
    EXPECT_TRUE(animator.applyRootMotion);
    EXPECT_EQ(animator.speed, 2.0f);
    EXPECT_TRUE(animator.getBool("Grounded"));
    animator.setFloat("Speed", 1.0f);
    frames(1);
    // Speed 1 is above the 0.1 of the condition, so the fade to Run begins. It lasts 0.2 s, longer
    // than this frame, so Run is still the next state and not the current one.
    EXPECT_TRUE(animator.nextState(0).isName("Run"));
    animator.setTrigger("Jump");
    frames(1);
    // The transition to Jump is open from any state, so it also breaks into the running fade. It
    // gives no duration and is over within the frame: Jump is current and the next state has the
    // empty name.
    EXPECT_TRUE(animator.nextState(0).isName("") && animator.currentState(0).isName("Jump"));
}

TEST_F(ControllerFileTest, ABadFileLoadsNothingAndTheLogNamesWhereItIsWrong) {
    write("Anim/Good.controller.json", kBase);
    // kBase must load unchanged first; otherwise the refusals below would say nothing about the
    // faults put in.
    ASSERT_NE(resources().load<AnimatorController>("Anim/Good"), nullptr);
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.fault);
        // The last line is read below, so lines of the row before must not be left to pass for
        // this one's.
        log().clear();
        // The row's index, taken from its place in the array, gives each row a file of its own:
        // Bad0, Bad1 and so on. No row can then meet the result of an earlier load under the same
        // path.
        const std::string path = std::string("Anim/Bad") + std::to_string(&bad - kBadFiles);
        write(path + ".controller.json", withFault(bad));
        EXPECT_EQ(resources().load<AnimatorController>(path), nullptr);
        // Has to stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(log().lines().empty());
        const std::string& line = log().lines().back().text;
        EXPECT_NE(line.find(path + ".controller.json: "), std::string::npos) << line;
        EXPECT_NE(line.find(bad.message), std::string::npos) << line;
    }
}

// A not-a-number default cannot be written in JSON, so this case needs a description made in code.
// It shows that build checks what it is given itself and does not rely on the file reader.
TEST_F(ControllerFileTest, ADescriptionThatDoesNotHoldTogetherBuildsNothing) {
    ControllerDescription description = oneLayer({{"Rate", ParameterType::Float, std::nan("")}}, {looping("Idle")});
    EXPECT_EQ(AnimatorController::build("Broken", description), nullptr);
    EXPECT_TRUE(log().contains("controller \"Broken\": parameter \"Rate\": the default does not fit"));
}
