/*
 * Checks how the post-processing volumes in the world are merged into one PostSettings for a
 * quality level. Each test creates volumes through volume(), gives them overrides, and then calls
 * gatherFromWorld(), which reads the world as it stands at that moment.
 */
#include "frontend/PostSettings.h"

#include "engine/render/PostProcessVolume.h"
#include "tests/support/EngineTest.h"

using engine::PostProcessVolume;
using frontend::PostSettings;

namespace {

class PostSettingsTest : public testsupport::EngineTest {
protected:
    PostProcessVolume& volume(float priority, float weight) {
        auto& v = engine::createObject("Volume").addComponent<PostProcessVolume>();
        v.priority = priority;
        v.weight = weight;
        return v;
    }
};

}  // namespace

TEST_F(PostSettingsTest, AHigherPriorityVolumeIsLaidOverByItsWeight) {
    // The volumes are created out of priority order on purpose. Applied by priority, the intensity
    // goes 1.0, 0.2, then 0.2 + (0.6 - 0.2) * 0.5 = 0.4; applied in order of creation, it would
    // end at 1.0.
    volume(0, 1).addOverride<engine::Vignette>().intensity = 0.2f;
    volume(5, 0.5f).addOverride<engine::Vignette>().intensity = 0.6f;
    volume(-5, 1).addOverride<engine::Vignette>().intensity = 1.0f;  // first, then covered
    const PostSettings s = PostSettings::gatherFromWorld(2);
    EXPECT_TRUE(s.vignette.active);
    EXPECT_FLOAT_EQ(s.vignette.intensity, 0.4f);  // 0.2 halfway to 0.6
}

TEST_F(PostSettingsTest, DisabledVolumesAndInactiveEffectsDoNotApply) {
    // Both vignette volumes have full weight and the highest priority here, so either one would
    // show in the result if it were counted.
    PostProcessVolume& off = volume(9, 1);
    off.addOverride<engine::Vignette>().intensity = 1.0f;
    off.setEnabled(false);
    PostProcessVolume& local = volume(9, 1);
    local.isGlobal = false;
    local.addOverride<engine::Vignette>().intensity = 1.0f;
    volume(0, 1).addOverride<engine::ColorAdjustments>().active = false;
    const PostSettings s = PostSettings::gatherFromWorld(2);
    EXPECT_FALSE(s.vignette.active);
    EXPECT_FALSE(s.adjustments.active);
}

TEST_F(PostSettingsTest, TheLowestQualityLeavesBloomOut) {
    engine::Bloom& bloom = volume(0, 1).addOverride<engine::Bloom>();
    bloom.intensity = 2.0f;
    EXPECT_EQ(PostSettings::gatherFromWorld(0).bloomPasses, 0);
    EXPECT_EQ(PostSettings::gatherFromWorld(1).bloomPasses, 1);
    EXPECT_EQ(PostSettings::gatherFromWorld(2).bloomPasses, 2);
    // The override is changed in place through the reference, and zero intensity leaves no passes
    // even at a quality that otherwise gives two.
    bloom.intensity = 0.0f;
    EXPECT_EQ(PostSettings::gatherFromWorld(2).bloomPasses, 0);
}
