#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class RichTextLabel;
}  // namespace engine

// The rescued chief scientist. Once the player walks into his room he and the player speak six
// lines in turns, each typed out on its speaker's panel while its voice plays; his animation then
// sends him walking away, which starts the end's fade to black.
class Doctor : public engine::Component {
public:
    static constexpr const char* kClassName = "Doctor";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kFirstWait = 2.0f;     // seconds before the first line
    static constexpr float kBetweenLines = 2.0f;  // seconds after every line but the first
    static constexpr float kTurnShare = 0.5f;     // of the way to facing his target, each frame
    static constexpr float kWalkSeconds = 6.0f;   // for the whole way to the locker
    static constexpr float kWalkEnd = 0.9f;       // share of the way he walks

    // The six lines in English (false) or Chinese (true): the player's first, then his, in turns.
    static const std::vector<std::string>& lines(bool chinese);

    std::vector<std::string> talking;                  // the lines in the current language
    std::vector<engine::Ref<engine::AudioClip>> talk;  // the voice of each line
    float time = 0.3f;  // seconds a typed character; the walk's progress once he walks
    bool canwalk = true;
    bool turn = false;
    engine::Ref<engine::Transform> Player;  // what he faces: the main camera, then the locker
    engine::Ref<engine::Transform> locker;  // where he walks to
    engine::Vec3 pos;
    engine::Ref<engine::SceneObject> tPanel;  // his panel
    engine::Ref<engine::SceneObject> pPanel;  // the player's panel
    engine::Ref<engine::RichTextLabel> t;
    engine::Ref<engine::RichTextLabel> p;
    engine::Ref<engine::RichTextLabel> c;  // the label being typed on
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::AudioSource> au;

    void onStarted() override;
    void onFrameStep() override;
    void onDestroyed() override;

    void ChangeLanguage();
    // Called by his animation's events.
    void talkin();
    void TurnOff();
    void walk();
    // Starts the dialogue with the player who has just walked in.
    void Tstrat();

private:
    engine::Routine dialogue();
    engine::Routine typeLine(std::string line);
    engine::Routine walkAway();
    // The point of what he faces, at his own height.
    void followTarget();
};
