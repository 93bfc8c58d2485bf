/*
 * Feeds small JSON scenes to SceneFile and checks the values that MeshRenderer, LineRenderer and
 * Light hold afterwards. Two tests go through load, which puts the parsed objects into the active
 * scene and finds the one called "Thing"; the material test calls SceneFile::read itself because
 * it wants the error text. Bad material values refuse the whole file, whereas bad light values are
 * replaced and logged. Colour blending is checked without a scene.
 */
#include <string>

#include "engine/data/SceneFile.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderClasses.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class RenderFieldsTest : public EngineTest {};

namespace {

SceneObject* load(const std::string& components) {
    registerRenderClasses();
    const std::string text = R"({"objects": [{"name": "Thing", "components": )" + components + "}]}";
    const SceneFile::Result result = SceneFile::read(text, "thing.scene.json");
    if (!result.ok()) {
        // ADD_FAILURE records the failure without leaving the function, so callers must check for
        // the null return before they dereference it.
        ADD_FAILURE() << result.error;
        return nullptr;
    }
    SceneFile::addToActiveScene(result.roots);
    return findObject("Thing");
}

}  // namespace

TEST_F(RenderFieldsTest, RenderersTakeTheirMaterialAndShapeFromFiles) {
    SceneObject* thing = load(R"([
        {"class": "MeshRenderer", "fields": {"boundsSize": [2, 4, 2],
            "sharedMaterial": {"name": "Lava", "color": [1, 0.25, 0], "emissionColor": [2, 1, 0, 1], "renderQueue": 3000}}},
        {"class": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 1, 1]], "color": [0, 1, 0, 0.5]}}])");
    ASSERT_NE(thing, nullptr);
    const MeshRenderer& mesh = *thing->getComponent<MeshRenderer>();
    EXPECT_EQ(mesh.sharedMaterial.name, "Lava");
    // A colour given as three numbers gets alpha 1; the line's colour below gives four and keeps
    // its 0.5.
    EXPECT_EQ(mesh.sharedMaterial.color, (Color{1, 0.25f, 0, 1}));
    EXPECT_EQ(mesh.sharedMaterial.emissionColor, (Color{2, 1, 0, 1}));
    EXPECT_EQ(mesh.sharedMaterial.renderQueue, 3000);
    // Extents are half the size: [2, 4, 2] on an unscaled object gives 1, 2, 1.
    EXPECT_EQ(mesh.bounds().extents, (Vec3{1, 2, 1}));
    const LineRenderer& line = *thing->getComponent<LineRenderer>();
    EXPECT_EQ(line.positions.size(), 2u);
    EXPECT_EQ(line.color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(RenderFieldsTest, BadMaterialsRefuseTheFile) {
    registerRenderClasses();
    const char* cases[][2] = {
        {R"({"shine": 1})", R"(unknown key "shine" in material)"},
        {R"({"renderQueue": 9000})", "expected render queue in 0..5000"},
        {R"({"renderQueue": 1.5})", "expected int"},
        {R"({"color": [1, 1, 1, 1, 1]})", "expected color"},
        {R"({"name": 4})", "expected string"},
    };
    for (const auto& [material, expected] : cases) {
        SCOPED_TRACE(material);
        const std::string text = std::string(R"({"objects": [{"name": "Thing", "components": [{"class": "MeshRenderer", )") +
                                 R"("fields": {"sharedMaterial": )" + material + "}}]}]}";
        const SceneFile::Result result = SceneFile::read(text, "bad.scene.json");
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
    }
}

TEST_F(RenderFieldsTest, ALightPutsBackValuesThatMakeNoSense) {
    // Type 7, intensity -2 and spot angle 180 are each put back on their own, while the valid
    // range of 25 stays and must not be logged.
    SceneObject* thing = load(R"([{"class": "Light", "fields": {"type": 7, "intensity": -2, "range": 25,
                                                                   "spotAngle": 180, "color": [1, 0.9, 0.8]}}])");
    ASSERT_NE(thing, nullptr);
    const Light& light = *thing->getComponent<Light>();
    EXPECT_EQ(light.type, Light::Type::Point);
    EXPECT_EQ(light.intensity, Light::kDefaultIntensity);
    EXPECT_EQ(light.range, 25.0f);
    EXPECT_EQ(light.spotAngle, Light::kDefaultSpotAngle);
    EXPECT_EQ(light.color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_TRUE(log().contains("unknown type 7"));
    EXPECT_TRUE(log().contains("intensity must be"));
    EXPECT_TRUE(log().contains("spot angle must"));
    EXPECT_FALSE(log().contains("range must"));
}

TEST_F(RenderFieldsTest, ColoursBlendChannelByChannel) {
    const Color from{0, 0.5f, 1, 0};
    const Color to{1, 0.5f, 0, 1};
    EXPECT_EQ(lerp(from, to, 0.25f), (Color{0.25f, 0.5f, 0.75f, 0.25f}));
    // lerp limits the factor to 0..1, so 2 ends at the second colour and -1 stays at the first.
    EXPECT_EQ(lerp(from, to, 2.0f), to);
    EXPECT_EQ(lerp(from, to, -1.0f), from);
    // Without the limit, red is 0 + 2 * (1 - 0) = 2 and blue is 1 + 2 * (0 - 1) = -1.
    EXPECT_EQ(lerpUnclamped(from, to, 2.0f), (Color{2, 0.5f, -1, 2}));
    EXPECT_NE(Color::clear(), Color::black());
}
