/*
 * Checks a keyframed animation curve: how it evaluates at, between and beyond its keys, how
 * tangents bend a segment, and how its codec reads and writes JSON.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurveCodec.h"

namespace {

class NoReferences : public engine::FieldContext {
public:
    engine::Entity* resolve(int64_t) const override { return nullptr; }
    int64_t idOf(engine::EntityId) const override { return 0; }
    engine::Entity* counterpart(engine::EntityId) const override { return nullptr; }
};

}  // namespace

TEST(AnimationCurveTest, HoldsTheEndValuesAndPassesThroughEveryKey) {
    // The keys arrive out of time order, so the curve has to order them itself. At 0.25, halfway
    // between the values 0 and 1 with flat tangents, symmetry gives 0.5.
    const engine::AnimationCurve curve({{1, 4, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    struct Case {
        float time;
        float value;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 4}, Case{2, 4}, Case{0.25f, 0.5f}}) {
        EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.value) << c.time;
    }
    EXPECT_EQ(engine::AnimationCurve().evaluate(3), 0.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    const engine::AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(straight.evaluate(0.3f), 0.3f);
    const engine::AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_LT(eased.evaluate(0.25f), 0.25f);
}

TEST(AnimationCurveTest, FileFormIsAListOfFourNumbersPerKey) {
    const NoReferences context;
    engine::AnimationCurve curve;
    engine::FieldCodec<engine::AnimationCurve>::read(nlohmann::json::parse("[[0, 0, 0, 0], [0.5, 2, 1, -1]]"), curve,
                                                      context);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[1].outTangent, -1.0f);
    // The text parses to integers and floats mixed, and nlohmann compares them by numeric value,
    // so a 2 may be written as 2.0.
    EXPECT_EQ(engine::FieldCodec<engine::AnimationCurve>::write(curve, context),
              nlohmann::json::parse("[[0, 0, 0, 0], [0.5, 2, 1, -1]]"));
    // Each text is valid JSON, so the throw has to come from the codec: no list, too few numbers,
    // a string for a number.
    for (const char* bad : {"3", "[[0, 1]]", "[[0, 1, 2, \"x\"]]"}) {
        EXPECT_THROW(engine::FieldCodec<engine::AnimationCurve>::read(nlohmann::json::parse(bad), curve, context),
                     engine::FieldError)
            << bad;
    }
}
