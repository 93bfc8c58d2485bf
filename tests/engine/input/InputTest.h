#pragma once

#include <utility>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "tests/support/EngineTest.h"

namespace inputtest {

// A fresh engine whose input comes from a script.
class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        script_ = &engine::input().useScriptedBackend();
    }

    engine::ScriptedInputBackend& script() { return *script_; }
    // Arrives in the next frame.
    void next(engine::InputEvent event) { script_->atFrame(engine::time().frameCount() + 1, std::move(event)); }

private:
    engine::ScriptedInputBackend* script_ = nullptr;
};

}  // namespace inputtest
