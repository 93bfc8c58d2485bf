#pragma once

#include "engine/Engine.h"

// The boot scene's one component: it hands over to the game scene.
class MainScene : public engine::Component {
public:
    static constexpr const char* kClassName = "MainScene";
    static void describe(engine::ClassBuilder& b);

    void onStarted() override;
    void LoadScene();
};
