#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class AudioSource;
class RichTextLabel;
}  // namespace engine

// The end credits, shown by the end's fade: the music starts over, four closing lines follow one
// another before the player's eyes, and then the Reset and Restart buttons.
class Staffer : public engine::Component {
public:
    static constexpr const char* kClassName = "Staffer";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kLineSeconds = 5.0f;
    static constexpr float kGapSeconds = 1.0f;
    static constexpr float kDistance = 1.6f;  // metres in front of the camera

    std::vector<std::string> Thanks;        // made when it starts
    std::vector<std::string> ChineseTanks;  // the Chinese lines are added when it starts
    engine::Ref<engine::Transform> ThanksT;
    engine::Ref<engine::RichTextLabel> t;
    engine::Ref<engine::SceneObject> TapwellControlsCanvas;
    engine::Ref<engine::SceneObject> CrossHair;
    engine::Ref<engine::SceneObject> BGPanel;
    engine::Ref<engine::SceneObject> Reset;
    engine::Ref<engine::SceneObject> Restart;
    engine::Ref<engine::AudioSource> au;

    void onStarted() override;

private:
    engine::Routine closing();
    void placeBeforeTheCamera();
};
