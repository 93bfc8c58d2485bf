#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Renderer;
}

// A marker of the 3D minimap: follows the player (or, with isdoc, the doctor's room) over the
// floor map of the floor the player is on, whose labels it draws on top.
class Arrow : public engine::Component {
public:
    static constexpr const char* kClassName = "Arrow";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kMarkerQueue = 3004;
    static constexpr int kMapQueue = 3003;
    static constexpr int kLabelsOnTop = 4001;
    static constexpr int kLabelsHidden = 3000;
    static constexpr float kMapScale = 8.8f;
    static constexpr float kMapOffsetX = -2.2f;
    static constexpr float kMapOffsetY = 2.5f;

    bool isdoc = false;
    engine::Ref<engine::SceneObject> map1;  // upper floor
    engine::Ref<engine::SceneObject> map2;  // lower floor
    engine::Ref<engine::Transform> Player;  // the main camera, taken when started
    engine::Ref<engine::Transform> Doc;
    std::vector<engine::Ref<engine::Renderer>> Map1Txt;
    std::vector<engine::Ref<engine::Renderer>> Map2Txt;
    std::vector<engine::Ref<engine::Renderer>> InfoTxt;

    void onStarted() override;
    void onFrameStep() override;

private:
    void setQueue(const std::vector<engine::Ref<engine::Renderer>>& renderers, int queue, const char* field);
    engine::Renderer& rendererOf(const engine::Ref<engine::SceneObject>& map, const char* field);
};
