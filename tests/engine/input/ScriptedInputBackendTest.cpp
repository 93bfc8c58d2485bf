#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "tests/engine/input/InputTest.h"

using namespace engine;
using inputtest::InputTest;

class ScriptedInputBackendTest : public InputTest {};

namespace {

class ThrowingBackend : public InputBackend {
public:
    void poll(InputFrame&) override { throw std::runtime_error("device gone"); }
};

}  // namespace

TEST_F(ScriptedInputBackendTest, AScriptedEventArrivesInTheFrameItIsKeyedTo) {
    const struct Case {
        bool byFrame;
        uint64_t frame;
        double seconds;
        float timeScale;
        uint64_t arrivesInFrame;
    } cases[] = {
        {true, 1, 0.0, 1.0f, 1},
        {true, 5, 0.0, 1.0f, 5},
        {true, 0, 0.0, 1.0f, 1},           // already due: the next frame
        {false, 0, 0.0, 1.0f, 1},
        {false, 0, 0.25, 1.0f, 16},        // frame 16 ends 16/64 s in
        {false, 0, 0.26, 1.0f, 17},
        {false, 0, 0.25, 0.0f, 16},        // unscaled: a paused game still gets it
    };
    for (const Case& c : cases) {
        resetEngine();
        ScriptedInputBackend& timeline = input().useScriptedBackend();
        time().setScale(c.timeScale);
        const KeyEvent press{Key::Enter, true};
        if (c.byFrame) {
            timeline.atFrame(c.frame, press);
        } else {
            timeline.atTime(c.seconds, press);
        }
        uint64_t arrived = 0;
        for (int i = 0; i < 40 && arrived == 0; ++i) {
            frames(1);
            if (input().keyDown(Key::Enter)) arrived = time().frameCount();
        }
        EXPECT_EQ(arrived, c.arrivesInFrame) << "frame " << c.frame << " time " << c.seconds;
        EXPECT_EQ(timeline.pendingCount(), 0u);
    }
}

TEST_F(ScriptedInputBackendTest, EventsDueInOneFrameArriveInScriptOrder) {
    std::vector<float> seen;
    input().action("Fire").addPerformed([&](const ActionContext& c) { seen.push_back(c.value); });
    script().atTime(0.0, ActionEvent{"Fire", ActionPhase::Performed, 3.0f});
    script().atFrame(2, ActionEvent{"Fire", ActionPhase::Performed, 1.0f});
    script().atFrame(1, ActionEvent{"Fire", ActionPhase::Performed, 2.0f});
    frames(1);
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 2.0f}));
    frames(1);
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 2.0f, 1.0f}));
}

TEST_F(ScriptedInputBackendTest, ANonFiniteScriptTimeIsRefused) {
    script().atTime(std::numeric_limits<double>::quiet_NaN(), KeyEvent{Key::A, true});
    EXPECT_EQ(script().pendingCount(), 0u);
    EXPECT_TRUE(log().contains("not finite"));
}

TEST_F(ScriptedInputBackendTest, AFailingBackendIsLoggedAndTheFrameGoesOn) {
    input().setBackend(std::make_unique<ThrowingBackend>());
    testsupport::Probe& probe = createObject("probe").addComponent<testsupport::Probe>("p");
    (void)probe;
    frames(1);
    EXPECT_TRUE(log().contains("input backend poll: device gone"));
    EXPECT_EQ(testsupport::entriesWith("frame"), (std::vector<std::string>{"p"}));
}
