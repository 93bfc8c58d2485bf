/*
 * Runs the opening as one coroutine, Opening, which onStarted starts and timed waits pace, while
 * every frame onFrameStep updates the read-outs and checks the skip and the sound. These paths
 * meet in shared fields: i is the angle turnTitle counts up, Alpha is the fade that Opening lowers
 * and EndFade raises, and the title's text and active flag tell letTheSoundIn how far the opening
 * has come. Two hub events come in from outside, Dark for the closing fade and Stop for the skip;
 * Stop is bound only after the first title turn.
 */
#include "game/level/Dark.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/VideoClip.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/video/StreamingVideoPlayer.h"
#include "engine/video/VideoPlayer.h"
#include "game/framework/MSGManager.h"
#include "game/framework/ResMgr.h"
#include "game/level/LIFT.h"
#include "game/level/Main.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr float kTurnDegrees = 90.0f;
constexpr float kMusicAfterTheTrailer = 0.3f;
constexpr engine::Vec3 kStarPlace{0.0009f, 0.0276f, 0.175f};

// Read from the preferences at each call, so a value stored during the opening already counts when
// Opening decides on the help panel.
bool firstRun() { return engine::preferences().getInt("IsFirstPlay") == 0; }

}  // namespace

void Dark::describe(engine::ClassBuilder& b) {
    b.field("M", &Dark::M);
    b.field("Alpha", &Dark::Alpha);
    b.field("Tm", &Dark::Tm);
    b.field("Name", &Dark::Name);
    b.field("R", &Dark::R);
    b.field("S", &Dark::S);
    b.field("star", &Dark::star);
    b.field("TolvaneObj", &Dark::TolvaneObj);
    b.field("PASS", &Dark::PASS);
    b.field("CaptionsObj", &Dark::CaptionsObj);
    b.field("video", &Dark::video);
    b.field("videoPlayer", &Dark::videoPlayer);
    b.field("videoClip", &Dark::videoClip);
    b.field("avPlayer", &Dark::avPlayer);
    b.field("VideoPanel", &Dark::VideoPanel);
    b.field("BGM", &Dark::BGM);
    b.field("lift", &Dark::lift);
    b.field("gun", &Dark::gun);
    b.field("lazer", &Dark::lazer);
    b.field("weapon", &Dark::weapon);
    b.field("UI", &Dark::UI);
    b.field("TEXT", &Dark::TEXT);
    b.field("Help", &Dark::Help);
    b.field("nowTime", &Dark::nowTime);
    b.field("i", &Dark::i);
    b.field("isSetWeaponbulletNum", &Dark::isSetWeaponbulletNum);
    b.field("txtTestCnavas", &Dark::txtTestCnavas);
    b.field("txtTestLevel", &Dark::txtTestLevel);
    b.field("txttestContent", &Dark::txttestContent);
    b.field("txtLevelPos", &Dark::txtLevelPos);
    b.method("VideoStop", &Dark::VideoStop);
    b.method("Darking", &Dark::Darking);
    b.routine("Opening", &Dark::Opening);
    b.routine("EndFade", &Dark::EndFade);
}

// --- Life cycle -------------------------------------------------------------------------------

void Dark::onStarted() {
    // The plane is the screen's fade for the player's health and death too, so it is taken before
    // any link of the opening can end this step.
    M = object().getComponent<engine::MeshRenderer>();
    // Destroyed rather than hidden, because Opening goes on to afterTheTrailer only when avPlayer
    // reads as empty.
    engine::destroy(engine::need(*this, avPlayer, "avPlayer").object());
    videoClip = ResMgr::instance().Load<engine::VideoClip>(kTrailerPath);
    engine::SceneObject& display = engine::need(*this, video, "video");
    videoPlayer = display.getComponent<engine::VideoPlayer>();
    MSGManager::Instance().Dark.add(*this, &Dark::Darking);
    startRoutine(Opening());
    display.setActive(true);
    engine::VideoPlayer& player = engine::need(*this, videoPlayer, "videoPlayer");
    player.setClip(videoClip);
    // The clip is set and the handler bound before prepare is called, so the completion event
    // cannot come before there is anyone to hear it.
    player.prepareCompleted.add(*this, &Dark::prepared);
    player.prepare();
}

// Only logs. Opening runs on its own waits and does not hold back until the clip is ready.
void Dark::prepared() { engine::log().info("视频播准备完成"); }

void Dark::onFrameStep() {
    showReadOuts();
    skipWithTouch();
    letTheSoundIn();
}

// The hub is reached through a global instance and is not owned here, so both bindings are dropped
// before it could call a destroyed object.
void Dark::onDestroyed() {
    MSGManager::Instance().Dark.remove(*this, &Dark::Darking);
    MSGManager::Instance().Stop.remove(*this, &Dark::VideoStop);
}

// --- Frame steps ------------------------------------------------------------------------------

void Dark::showReadOuts() {
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    engine::writeVectorText(engine::need(*this, txtTestCnavas, "txtTestCnavas").text, "Camera:", view.position());
    const engine::Vec3 level = engine::need(*this, txtLevelPos, "txtLevelPos").position();
    engine::writeVectorText(engine::need(*this, txtTestLevel, "txtTestLevel").text, "LevelPos:", level);
}

// The streaming player is removed when the opening starts, so in the game this never runs.
void Dark::skipWithTouch() {
    const engine::StreamingVideoPlayer* stream = engine::optionalLink(avPlayer);
    if (!stream || !stream->isPlaying()) return;
    nowTime += engine::time().frameTime();
    const bool pressed = engine::input().touchCount() > 0 || engine::input().mouseButtonDown(engine::MouseButton::Left);
    if (pressed && !firstRun()) VideoStop();
}

// Once the title shows its name and has been turned away, the gun's clip is filled (once) and the
// sound may come on.
void Dark::letTheSoundIn() {
    const engine::RichTextLabel& title = engine::need(*this, Tm, "Tm");
    // Both tests are needed: the title is also hidden after its first turn, but its text becomes
    // Name only in afterTheTrailer, so the pair holds after the second turn.
    if (title.text != Name || title.object().activeSelf()) return;
    // The flag limits the refill to one frame. Without it the clip would be filled again on every
    // later frame, since the condition above stays true.
    if (!isSetWeaponbulletNum) {
        WeaponAttack& gunCore = engine::need(*this, weapon, "weapon");
        gunCore.currentAmmo = gunCore.maxAmmo;
        isSetWeaponbulletNum = true;
    }
    InputT2::isOpenAudio = true;
}

// --- Hub events -------------------------------------------------------------------------------

void Dark::VideoStop() {
    // A first run cannot skip: the event is logged and the trailer's controls stay up. On later
    // runs only the objects below are hidden; Opening keeps its own timing and is not cut short.
    if (firstRun()) {
        engine::log().info("第一次进入游戏：" + engine::numberText(engine::preferences().getInt("IsFirstPlay")));
        return;
    }
    engine::need(*this, PASS, "PASS").setActive(false);
    engine::need(*this, CaptionsObj, "CaptionsObj").setActive(false);
    // The streaming player and its display are hidden only while there are any.
    if (engine::StreamingVideoPlayer* stream = engine::optionalLink(avPlayer)) stream->object().setActive(false);
    if (engine::SceneObject* panel = engine::optionalLink(VideoPanel)) panel->setActive(false);
}

void Dark::Darking() { startRoutine(EndFade()); }

// --- The opening ------------------------------------------------------------------------------

engine::Routine Dark::Opening() {
    // With Alpha starting at 1, the waits add up to roughly this: first turn at 6 s, logo at 7.25
    // s, second turn at 10.25 s, lift at 10.5 s, gun and fade at 13.5 s, clear view at 17.5 s and
    // help at 24.5 s. Changing one wait shifts everything after it.
    engine::Wait beforeTheTitle = engine::waitSeconds(6.0f);
    co_await beforeTheTitle;
    engine::Routine firstTurn = turnTitle();
    co_await std::move(firstTurn);
    engine::need(*this, Tm, "Tm").object().setActive(false);
    engine::Wait hidden = engine::waitFrame();
    co_await hidden;

    Main::isPlayVideo = true;
    engine::need(*this, PASS, "PASS").setActive(true);
    // Bound only now, so a Stop raised during the first title turn has no effect here.
    MSGManager::Instance().Stop.add(*this, &Dark::VideoStop);
    engine::need(*this, R, "R").setActive(false);
    engine::Wait skippable = engine::waitSeconds(1.0f);
    co_await skippable;

    if (!avPlayer) afterTheTrailer();
    engine::Wait logoShown = engine::waitSeconds(3.0f);
    co_await logoShown;

    // turnTitle counts on from i, which the first turn left at 90 or a little more; without this
    // reset the second turn would end at once.
    i = 0.0f;
    engine::need(*this, S, "S").setActive(true);
    engine::Routine secondTurn = turnTitle();
    co_await std::move(secondTurn);
    engine::need(*this, star, "star").setLocalPosition(kStarPlace);
    engine::need(*this, Tm, "Tm").object().setActive(false);

    engine::need(*this, lift, "lift").setEnabled(true);
    engine::Wait riding = engine::waitSeconds(3.0f);
    co_await riding;

    engine::need(*this, gun, "gun").setEnabled(true);
    engine::need(*this, lazer, "lazer").setActive(true);
    // Going from 1 to 0 at 0.25 a second takes about 4 s. The last step may carry Alpha slightly
    // below 0.
    while (Alpha > 0.0f) {
        Alpha -= kFadePerSecond * engine::time().frameTime();
        setFade(Alpha);
        engine::Wait fading = engine::waitFrame();
        co_await fading;
    }

    engine::Wait beforeTheHelp = engine::waitSeconds(7.0f);
    co_await beforeTheHelp;
    if (firstRun()) showHelp();
}

engine::Routine Dark::turnTitle() {
    while (i < kTurnDegrees) {
        // At 360 degrees a second the quarter turn takes about 0.25 s. At 60 frames a second each
        // step is 6 degrees, so 15 steps reach 90; uneven frames may overshoot by less than one
        // step.
        const float step = kTurnDegreesPerSecond * engine::time().frameTime();
        i += step;
        engine::need(*this, Tm, "Tm").transform().rotate({step, 0.0f, 0.0f}, engine::Space::Self);
        engine::Wait turning = engine::waitFrame();
        co_await turning;
    }
}

// The trailer is over: the title shows its name, the trailer's display goes, the music steps
// back and the maker's logo stands before the camera.
void Dark::afterTheTrailer() {
    engine::need(*this, R, "R").setActive(true);
    engine::RichTextLabel& title = engine::need(*this, Tm, "Tm");
    title.text = Name;
    // The first turn left the title tipped by about 90 degrees, so it is set upright before it is
    // shown again; the second turn then starts from zero.
    title.transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    title.object().setActive(true);
    engine::need(*this, video, "video").setActive(false);
    engine::need(*this, BGM, "BGM").setVolume(kMusicAfterTheTrailer);
    engine::need(*this, PASS, "PASS").setActive(false);
    engine::need(*this, CaptionsObj, "CaptionsObj").setActive(false);
    engine::need(*this, VideoPanel, "VideoPanel").setActive(false);
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    // Placed once from the camera's pose at this moment. Only the position is set, so the logo
    // keeps the rotation it had.
    engine::need(*this, TolvaneObj, "TolvaneObj").setPosition(view.position() + view.forward() * kLogoDistance);
}

void Dark::showHelp() {
    engine::Transform& panel = engine::need(*this, Help, "Help").transform();
    // Detached first, so the pose set below is the panel's own and no former parent carries it
    // along afterwards.
    panel.setParent(nullptr, true);
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    panel.setRotation(view.rotation());
    panel.setPosition(view.position() + view.forward() * kHelpDistance);
    panel.object().setActive(true);
}

// --- The end fade -----------------------------------------------------------------------------

engine::Routine Dark::EndFade() {
    // Alpha carries on from where Opening left it: from about 0 the screen takes 4 s to go black.
    // The interface is swapped for the credits only after that, so the change happens behind a
    // full fade.
    while (Alpha < 1.0f) {
        Alpha += kFadePerSecond * engine::time().frameTime();
        setFade(Alpha);
        engine::Wait fading = engine::waitFrame();
        co_await fading;
    }
    engine::need(*this, UI, "UI").setActive(false);
    engine::need(*this, TEXT, "TEXT").setActive(true);
}

// Replaces the whole colour, so the plane is black whatever tint its material had; only the alpha
// varies.
void Dark::setFade(float alpha) { engine::need(*this, M, "M").material().color = {0.0f, 0.0f, 0.0f, alpha}; }
