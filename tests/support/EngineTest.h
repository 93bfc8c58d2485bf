#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Vec3.h"

namespace engine {
class Camera;
}

namespace testsupport {

// Exact binary frame time, so no test depends on rounding.
inline constexpr float kFrame = 1.0f / 64.0f;

// Each test starts from a fresh engine, with its own empty persistent-data folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine::runFrame(kFrame);
    }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The player's view: a root object "Main Camera", tagged as the main one, standing here.
    static engine::Camera& mainCamera(const engine::Vec3& position = {});

private:
    std::filesystem::path dataFolder_;
};

// A fresh, empty folder for one test, removed when the test ends.
std::filesystem::path freshTestFolder(const std::string& purpose);

// What the probes saw, in order: "label:callback".
std::vector<std::string>& journal();

// Writes every life-cycle callback into the journal under its label.
class Probe : public engine::Component {
public:
    static constexpr const char* kClassName = "Probe";
    static void describe(engine::ClassBuilder& b) { b.field("label", &Probe::label_); }

    explicit Probe(std::string label = "probe") : label_(std::move(label)) {}

    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onStarted() override { note("started"); }
    void onFixedStep() override { note("fixed"); }
    void onFrameStep() override { note("frame"); }
    void onLateStep() override { note("late"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }

    const std::string& label() const { return label_; }
    void note(const std::string& what) const { journal().push_back(label_ + ":" + what); }

private:
    std::string label_;
};

// The journal entries of one label, or with one callback name.
std::vector<std::string> entriesOf(const std::string& label);
std::vector<std::string> entriesWith(const std::string& callback);

}  // namespace testsupport
