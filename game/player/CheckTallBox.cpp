/*
 * Resizes a linked box collider when this object's trigger enters or leaves a collider tagged
 * "TallBox", and records the state in an instance flag and a class-wide one.
 */
#include "game/player/CheckTallBox.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace {

constexpr engine::Vec3 kTallBox{1.3f, 5.0f, 1.3f};
constexpr engine::Vec3 kLowBox{0.1f, 1.0f, 0.1f};

}  // namespace

void CheckTallBox::describe(engine::ClassBuilder& b) {
    b.field("AiTatgetCollider", &CheckTallBox::AiTatgetCollider);
    b.field("isBoxTall", &CheckTallBox::isBoxTall);
}

void CheckTallBox::onTriggerEnter(engine::Collider& other) {
    if (other.object().hasTag("TallBox")) standOnTallBox(true);
}

void CheckTallBox::onTriggerExit(engine::Collider& other) {
    if (other.object().hasTag("TallBox")) standOnTallBox(false);
}

// Going up, the box grows from 0.1 to 1.3 across and from 1 to 5 high.
void CheckTallBox::standOnTallBox(bool on) {
    engine::need(*this, AiTatgetCollider, "AiTatgetCollider").size = on ? kTallBox : kLowBox;
    isBoxTall = on;
    StandBox = on;
}
