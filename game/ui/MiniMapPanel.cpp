/*
 * Counts whole seconds down and turns what is left into a coloured label or, at zero, into the
 * player's death. Each frame step may tick first, then keeps nowTime from going below 0, and picks
 * the unit and colour from one copy of it. While that copy is 0, holdDead runs on every frame,
 * because the body may need several to reach its fallen pose.
 */
#include "game/ui/MiniMapPanel.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/core/Link.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RichTextLabel.h"
#include "game/enemies/HPController.h"
#include "game/level/Enter.h"
#include "game/level/LIFT.h"

namespace {

constexpr float kFallenPitch = 90.0f;
constexpr float kFallenYaw = 90.0f;
// Compared with a squared length, so the pose may be off by about 0.00001 degrees.
constexpr float kPoseTolerance = 1e-10f;

}  // namespace

void MiniMapPanel::describe(engine::ClassBuilder& b) {
    b.field("txtTime", &MiniMapPanel::txtTime);
    b.field("txtM", &MiniMapPanel::txtM);
    b.field("tipsPanel", &MiniMapPanel::tipsPanel);
    b.field("playerHp", &MiniMapPanel::playerHp);
    b.field("totalTime", &MiniMapPanel::totalTime);
    b.field("nowTime", &MiniMapPanel::nowTime);
    b.field("time", &MiniMapPanel::time);
    b.field("warnColor", &MiniMapPanel::warnColor);
    b.field("hazradousColor", &MiniMapPanel::hazradousColor);
    b.field("extremeColor", &MiniMapPanel::extremeColor);
    b.field("isGaveOver", &MiniMapPanel::isGaveOver);
    b.method("ActiveTipsPanel", &MiniMapPanel::ActiveTipsPanel);
}

void MiniMapPanel::onStarted() { nowTime = totalTime; }

void MiniMapPanel::ActiveTipsPanel() {}

// A won game stops the clock: the rescue and the credits may take longer than what is left.
void MiniMapPanel::onFrameStep() {
    if (LIFT::isDown && !Enter::isOverGame) tick();
    if (nowTime < 0) nowTime = 0;
    const int n = nowTime;
    if (n > kShownFrom) return;
    // Minutes are rounded down: 1859 shows 30, 600 shows 10 and 180 shows 3. From 179 on the
    // seconds themselves are shown.
    if (n > kHazardFrom) show(n / 60, "M", warnColor);
    else if (n > kExtremeFrom) show(n / 60, "M", hazradousColor);
    else show(n, "S", extremeColor);
    if (n == 0) holdDead();
}

void MiniMapPanel::tick() {
    // With time at its default of 0, the first frame that ticks takes a second off at once; after
    // that a full second must run down before the next.
    time -= engine::time().frameTime();
    if (time > 0.0f) return;
    nowTime -= 1;
    time = 1.0f;
}

void MiniMapPanel::show(int number, const char* unit, engine::Color color) {
    engine::RichTextLabel& value = engine::need(*this, txtTime, "txtTime");
    engine::RichTextLabel& units = engine::need(*this, txtM, "txtM");
    value.text = std::to_string(number);
    units.text = unit;
    value.color = color;
    units.color = color;
    value.object().setActive(true);
    units.object().setActive(true);
}

// The engine gives back the Euler angles last written, so the fallen pose reads exactly.
void MiniMapPanel::holdDead() {
    HPController& health = engine::need(*this, playerHp, "playerHp");
    // Written again on every frame at zero, so healing cannot bring the player back.
    health.currentHp = 0;
    isGaveOver = true;
    const engine::Vec3 pose = health.transform().localEulerAngles();
    const engine::Vec3 off = pose - engine::Vec3{kFallenPitch, kFallenYaw, 0};
    // The world keeps running until the body lies at (90, 90, 0); stopping it sooner would freeze
    // the fall.
    if (off.x * off.x + off.y * off.y + off.z * off.z >= kPoseTolerance) return;
    engine::time().setScale(0);
    engine::need(*this, tipsPanel, "tipsPanel").setActive(true);
}
