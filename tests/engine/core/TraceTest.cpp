/*
 * Checks what the trace reports about engine events, both as JSON lines in a file and as calls to
 * watchers. The first test drives scenes, time scale, preferences and events through two frames
 * and compares the whole file, so the order of its steps is the order of the expected lines. The
 * others cover watchers without a file, and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Trace.h"
#include "engine/data/Data.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TraceTest : public testsupport::EngineTest {
protected:
    static std::vector<std::string> linesOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(TraceTest, EachEngineEventIsOneLineWrittenAsItHappens) {
    const std::filesystem::path file = dataFolder() / "trace.jsonl";
    ASSERT_EQ(trace().open(file), "");
    scenes().add("Hall", [] { createObject("Lamp"); });
    scenes().load("Hall");
    frames(1);
    // This halves the step of the next frame: time goes from 0.015625 to 0.0234375, while unscaled
    // time goes on to 0.03125.
    time().setScale(0.5f);
    time().setScale(0.5f);  // no change, no line
    preferences().setInt("Lamps", 1);
    SceneObject& lamp = *findObject("Lamp");
    testsupport::Probe& probe = lamp.addComponent<testsupport::Probe>();
    Event<int, const std::string&, bool, float, SceneObject*, testsupport::Probe*> named("Lit");
    // An event without a name is raised below but adds no line to the file.
    Event<int> unnamed;
    frames(1);  // the store's change is saved at the end of the frame
    // The quotes and the line break must be escaped to keep the record on one line. The object and
    // the component are both written as the object's name, "Lamp".
    named.raise(3, "a \"quoted\"\nname", true, 0.25f, &lamp, &probe);
    unnamed.raise(4);
    named.raise(0, "", false, -1.5f, nullptr, nullptr);

    const std::vector<std::string> lines = linesOf(file);  // before the trace is closed
    const std::vector<std::string> expected = {
        R"({"frame":1,"time":0.015625,"unscaled":0.015625,"event":"scene-loaded","scene":"Hall"})",
        R"({"frame":1,"time":0.015625,"unscaled":0.015625,"event":"time-scale","scale":0.5})",
        R"({"frame":2,"time":0.0234375,"unscaled":0.03125,"event":"save"})",
        R"({"frame":2,"time":0.0234375,"unscaled":0.03125,"event":"hub","name":"Lit",)"
        R"("args":[3,"a \"quoted\"\nname",true,0.25,"Lamp","Lamp"]})",
        R"({"frame":2,"time":0.0234375,"unscaled":0.03125,"event":"hub","name":"Lit",)"
        R"("args":[0,"",false,-1.5,null,null]})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TraceTest, WatchersHearEveryEventWithoutAFileAndNotAfterTheyLeave) {
    std::vector<std::string> heard;
    int second = 0;
    const int first = trace().watch([&](const TraceEvent& event) {
        heard.push_back(event.kind);
        // The lambda holds second by reference because its id is assigned only after this watcher
        // is registered.
        trace().unwatch(second);  // leaves before it is called for this event
    });
    second = trace().watch([&](const TraceEvent& event) { heard.push_back("second " + event.kind); });
    EXPECT_TRUE(trace().active());
    time().setScale(2.0f);
    trace().unwatch(first);
    time().setScale(1.0f);
    // One entry proves two things: the second watcher was dropped in the middle of an event, and
    // the change back to 1.0 reached nobody.
    EXPECT_EQ(heard, std::vector<std::string>{TraceSink::kTimeScale});
    EXPECT_FALSE(trace().active());
}

TEST_F(TraceTest, ATraceThatCannotBeWrittenSaysWhy) {
    const std::string error = trace().open(dataFolder() / "no-such-folder" / "trace.jsonl");
    EXPECT_NE(error.find("cannot write the trace"), std::string::npos) << error;
    EXPECT_FALSE(trace().fileOpen());
}
