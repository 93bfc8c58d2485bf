#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"

namespace engine {
class RichTextLabel;
}

class HPController;

// The three-hour countdown. It ticks once a second of game time from the lift's arrival until the
// game is won, shows the minutes in the last 31 and the seconds in the last three, each stretch in
// its colour, and when it runs out kills the player for good; the game-over panel opens, with the
// world stopped, once the player's body lies in its fallen pose.
class MiniMapPanel : public engine::Component {
public:
    static constexpr const char* kClassName = "MiniMapPanel";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kShownFrom = 1859;  // seconds left; more shows nothing new
    static constexpr int kHazardFrom = 599;
    static constexpr int kExtremeFrom = 179;

    engine::Ref<engine::RichTextLabel> txtTime;  // the number
    engine::Ref<engine::RichTextLabel> txtM;     // its unit
    engine::Ref<engine::SceneObject> tipsPanel;  // the game-over panel
    engine::Ref<HPController> playerHp;
    int totalTime = 10800;
    int nowTime = 0;   // seconds left
    float time = 0.0f;  // seconds until the next tick
    engine::Color warnColor = engine::Color::yellow();
    engine::Color hazradousColor{1, 0.5f, 0, 1};
    engine::Color extremeColor = engine::Color::red();
    bool isGaveOver = false;

    void onStarted() override;
    void onFrameStep() override;

    void ActiveTipsPanel();

private:
    void tick();
    void show(int number, const char* unit, engine::Color color);
    void holdDead();
};
