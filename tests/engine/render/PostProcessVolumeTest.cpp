/*
 * Checks the effect overrides held by a post-processing volume, whether they come from scene JSON
 * or from code. An override is either present or absent, and an absent one is found as null, which
 * is different from one that is present but inactive. Two helpers wrap a fields object in a
 * minimal scene and load it, and the tests then look at the volume, write it out again or expect
 * an error.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "engine/data/SceneFile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderClasses.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class PostProcessVolumeTest : public EngineTest {};

namespace {

// The fields must be a complete JSON object, braces included. The tail closes the component, its
// list, the object, the object list and the scene.
std::string volumeScene(const std::string& fields) {
    return R"({"objects": [{"name": "Volume", "components": [{"class": "PostProcessVolume", "fields": )" + fields +
           "}]}]}";
}

PostProcessVolume& loadVolume(const std::string& fields) {
    // Registration comes before reading, as the scene names its component class by a string.
    registerRenderClasses();
    const SceneFile::Result result = SceneFile::read(volumeScene(fields), "volume.scene.json");
    EXPECT_TRUE(result.ok()) << result.error;
    // Reading just builds the roots. They have to join the active scene before the lookup by name.
    SceneFile::addToActiveScene(result.roots);
    return *findObject("Volume")->getComponent<PostProcessVolume>();
}

}  // namespace

TEST_F(PostProcessVolumeTest, AVolumeHasTheOverridesItsFileGives) {
    PostProcessVolume& volume = loadVolume(R"({
        "isGlobal": false,
        "bloom": {"intensity": 2.5, "tint": [1, 0.5, 0]},
        "vignette": {"active": false, "center": [0.25, 0.75], "smoothness": 0.5},
        "colorAdjustments": null})");
    EXPECT_FALSE(volume.isGlobal);

    const Bloom* bloom = volume.findOverride<Bloom>();
    ASSERT_NE(bloom, nullptr);
    // Keys left out of the file keep their defaults, here active and threshold. A tint of three
    // numbers gets an alpha of 1.
    EXPECT_TRUE(bloom->active);
    EXPECT_EQ(bloom->intensity, 2.5f);
    EXPECT_EQ(bloom->threshold, Bloom{}.threshold);
    EXPECT_EQ(bloom->tint, (Color{1, 0.5f, 0, 1}));

    // Switched off in the file, the override still exists and keeps its values.
    const Vignette* vignette = volume.findOverride<Vignette>();
    ASSERT_NE(vignette, nullptr);
    EXPECT_FALSE(vignette->active);
    EXPECT_EQ(vignette->center, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(vignette->smoothness, 0.5f);
    EXPECT_EQ(vignette->color, Color::black());

    // A JSON null counts as no override at all, through both ways of asking.
    EXPECT_EQ(volume.findOverride<ColorAdjustments>(), nullptr);
    EXPECT_EQ(volume.colorAdjustments(), nullptr);
}

TEST_F(PostProcessVolumeTest, OverridesCanBeAddedAndRemovedInCode) {
    PostProcessVolume& volume = createObject("Volume").addComponent<PostProcessVolume>();
    EXPECT_EQ(volume.bloom(), nullptr);
    volume.addOverride<ColorAdjustments>().saturation = -100.0f;
    // Adding a second time hands back the existing override. A fresh one would have lost the -100.
    EXPECT_EQ(volume.addOverride<ColorAdjustments>().saturation, -100.0f);  // the same one
    const PostProcessVolume& readOnly = volume;
    ASSERT_NE(readOnly.findOverride<ColorAdjustments>(), nullptr);
    volume.removeOverride<ColorAdjustments>();
    EXPECT_EQ(readOnly.findOverride<ColorAdjustments>(), nullptr);
}

TEST_F(PostProcessVolumeTest, AVolumeRoundTripsThroughWriting) {
    PostProcessVolume& volume = loadVolume(R"({"vignette": {"intensity": 0.4, "color": [0.1, 0.2, 0.3, 0.5]},
                                                "bloom": {"threshold": 1.25}})");
    const nlohmann::json written = SceneFile::write({&volume.object()});
    const SceneFile::Result again = SceneFile::read(written.dump(), "written.scene.json");
    ASSERT_TRUE(again.ok()) << again.error;
    SceneFile::addToActiveScene(again.roots);
    // Two objects named Volume are now in the scene, so the copy is taken from the roots just read
    // and not looked up by name.
    const PostProcessVolume& copy = *again.roots.at(0)->getComponent<PostProcessVolume>();
    // Values such as 0.4 have no exact binary form, yet they must come back equal after the trip
    // through text.
    EXPECT_EQ(*copy.findOverride<Vignette>(), *volume.findOverride<Vignette>());
    EXPECT_EQ(*copy.findOverride<Bloom>(), *volume.findOverride<Bloom>());
    // A missing override must stay missing, not return filled with defaults.
    EXPECT_EQ(copy.findOverride<ColorAdjustments>(), nullptr);
}

TEST_F(PostProcessVolumeTest, BadOverrideValuesRefuseTheFile) {
    registerRenderClasses();
    struct Case {
        const char* fields;
        const char* expected;
    };
    // 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38. Types are not
    // converted either: a 1 does not pass for true.
    const Case cases[] = {
        {R"({"bloom": {"glow": 1}})", R"(unknown key "glow" in bloom)"},
        {R"({"bloom": {"intensity": 1e39}})", "expected finite number"},
        {R"({"bloom": {"tint": [1, 1]}})", "expected color"},
        {R"({"bloom": {"tint": [1, "red", 1]}})", "expected number"},
        {R"({"vignette": {"center": [0.5]}})", "expected vector2"},
        {R"({"vignette": {"active": 1}})", "expected bool"},
        {R"({"colorAdjustments": 3})", "expected color adjustments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const SceneFile::Result result = SceneFile::read(volumeScene(c.fields), "bad.scene.json");
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // Nothing is added to the scene here, so this shows that a failed read leaves no object
        // behind by itself.
        EXPECT_EQ(findObject("Volume"), nullptr);
    }
}
