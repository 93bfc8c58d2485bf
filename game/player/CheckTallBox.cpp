#include "game/player/CheckTallBox.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"

namespace {

bool isTallBox(const engine::Collider& collider) { return collider.object().tag() == "TallBox"; }

}  // namespace

void CheckTallBox::describe(engine::ClassBuilder& b) {
    b.field("AiTatgetCollider", &CheckTallBox::AiTatgetCollider);
    b.field("isBoxTall", &CheckTallBox::isBoxTall);
}

void CheckTallBox::onTriggerEnter(engine::Collider& other) {
    if (isTallBox(other)) stand(true);
}

void CheckTallBox::onTriggerExit(engine::Collider& other) {
    if (isTallBox(other)) stand(false);
}

void CheckTallBox::stand(bool onTallBox) {
    engine::need(*this, AiTatgetCollider, "AiTatgetCollider").size = onTallBox ? kStandingBox : kGroundBox;
    isBoxTall = onTallBox;
    StandBox = onTallBox;
}
