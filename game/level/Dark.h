#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class AudioSource;
class RichTextLabel;
class StreamingVideoPlayer;
class VideoClip;
class VideoPlayer;
}  // namespace engine

class LIFT;
class WeaponAttack;

// The opening and the screen fades, on the black plane in front of the camera. When the game scene
// starts it plays the opening on a fixed timeline: the trailer's display, the title turning over,
// the maker's logo, the lift's start, the gun and its laser, the fade from black to the game and,
// on a first run, the help panel. The plane's material alpha is the fade (1 black, 0 clear); at the
// end of the story the hub's Dark event fades to black again and shows the end credits.
class Dark : public engine::Component {
public:
    static constexpr const char* kClassName = "Dark";
    static void describe(engine::ClassBuilder& b);

    static constexpr const char* kTrailerPath = "VIdeo/VaultmereTrailler1009";
    static constexpr float kFadePerSecond = 0.25f;
    static constexpr float kTurnDegreesPerSecond = 360.0f;
    static constexpr float kLogoDistance = 1.5f;
    static constexpr float kHelpDistance = 1.6f;

    engine::Ref<engine::MeshRenderer> M;
    float Alpha = 1.0f;
    engine::Ref<engine::RichTextLabel> Tm;  // the title that turns over
    std::string Name;                       // the title's text after the trailer
    engine::Ref<engine::SceneObject> R;
    engine::Ref<engine::SceneObject> S;
    engine::Ref<engine::Transform> star;
    engine::Ref<engine::Transform> TolvaneObj;  // the maker's logo
    engine::Ref<engine::SceneObject> PASS;      // the skip button
    engine::Ref<engine::SceneObject> CaptionsObj;
    engine::Ref<engine::SceneObject> video;  // the trailer's display
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::VideoClip> videoClip;
    engine::Ref<engine::StreamingVideoPlayer> avPlayer;  // removed at start
    engine::Ref<engine::SceneObject> VideoPanel;         // the streaming player's display
    engine::Ref<engine::AudioSource> BGM;
    engine::Ref<LIFT> lift;
    engine::Ref<engine::MeshRenderer> gun;
    engine::Ref<engine::SceneObject> lazer;
    engine::Ref<WeaponAttack> weapon;
    engine::Ref<engine::SceneObject> UI;    // the play interface, hidden by the end fade
    engine::Ref<engine::SceneObject> TEXT;  // the end credits, shown by the end fade
    engine::Ref<engine::SceneObject> Help;
    float nowTime = 0.0f;  // seconds of trailer the streaming player has played
    float i = 0.0f;        // the title's turning angle
    bool isSetWeaponbulletNum = false;
    // Development read-outs on a test canvas.
    engine::Ref<engine::RichTextLabel> txtTestCnavas;
    engine::Ref<engine::RichTextLabel> txtTestLevel;
    engine::Ref<engine::RichTextLabel> txttestContent;
    engine::Ref<engine::Transform> txtLevelPos;

    void onStarted() override;
    void onFrameStep() override;
    void onDestroyed() override;

    void VideoStop();
    void Darking();
    engine::Routine Opening();
    engine::Routine EndFade();

private:
    void prepared();
    void showReadOuts();
    void skipWithTouch();
    void letTheSoundIn();
    // Turns the title over about its own x axis, a frame at a time, until it has turned 90 degrees.
    engine::Routine turnTitle();
    void afterTheTrailer();
    void showHelp();
    void setFade(float alpha);
};
