/*
 * Sets the game scene up in two steps. Creation fixes the screen orientation, picks the language
 * and vignette centre by edition and, in one edition, destroys three objects; the start step then
 * validates the level, readies the pistol and the player, and branches on a stored first-play
 * value. The logo appears through a delayed call one second later, and a separate routine runs the
 * video briefly out of place and muted before putting it back.
 */
#include "game/level/Main.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "game/framework/ChangeLanugue.h"
#include "game/level/LevelValidation.h"
#include "game/player/weapons/WeaponCrosshair.h"
#include "game/ui/FunctionPanelUI.h"

void Main::describe(engine::ClassBuilder& b) {
    b.field("isOrvessa", &Main::isOrvessa);
    b.field("ScretPanel", &Main::ScretPanel);
    b.field("TOLVANEGObj", &Main::TOLVANEGObj);
    b.field("TolvaneGames", &Main::TolvaneGames);
    b.field("NurseObj", &Main::NurseObj);
    b.field("FemMutantObj", &Main::FemMutantObj);
    b.field("GeneratorObj", &Main::GeneratorObj);
    b.field("playerObj", &Main::playerObj);
    b.field("pistol", &Main::pistol);
    b.field("setVolume", &Main::setVolume);
    b.field("video", &Main::video);
    // This must stay the same name as the string onStarted hands to callLater.
    b.method("EnableTolvaneGames", &Main::EnableTolvaneGames);
    b.method("DestorObj", &Main::DestorObj);
    b.routine("videoPlay", &Main::videoPlay);
}

void Main::onCreated() {
    engine::device().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::Vec2 vignetteCenter;
    // The edition is settled here, before onStarted, because the level check there expects the
    // destroyed objects to be gone already.
    if (isOrvessa) {
        DestorObj();
        ChangeLanugue::isChinese = true;
        vignetteCenter = {0.5f, 0.5f};
    } else {
        ChangeLanugue::isChinese = false;
        vignetteCenter = {0.5f, 0.6f};
    }
    // A profile without a vignette override leaves the vignette untouched.
    engine::Vignette* vignette = engine::optionalLink(engine::need(*this, setVolume, "setVolume").myVignette());
    if (vignette) vignette->center = vignetteCenter;
}

void Main::onStarted() {
    LevelValidation::logProblems();  // the whole scene is there now, the edition's objects gone
    PistolState& inHand = engine::need(*this, pistol, "pistol");
    inHand.ChangeWeapon();
    WeaponCrosshair::Follow(inHand);  // until the weapon menu switches weapons in
    engine::need(*this, playerObj, "playerObj").transform().setLocalPosition({-3.2f, -4.057f, 0.0f});
    callLater("EnableTolvaneGames", 1.0f);
    engine::SceneObject& privacy = engine::need(*this, ScretPanel, "ScretPanel");
    // This value is only read here, so whatever ends the first run has to store something other
    // than 0. A stored 0 takes the first-run branch.
    if (engine::preferences().getInt("IsFirstPlay") != 0) {
        engine::log().info("非第一次进入");
        privacy.setActive(false);
    } else {
        engine::log().info("first in game");
        engine::need(*this, TOLVANEGObj, "TOLVANEGObj").setActive(false);
        // Taken out of its parent so that the parent's movement or deactivation no longer reaches
        // the panel.
        privacy.transform().setParent(nullptr, true);
        privacy.setActive(true);
        // Nothing in this class sets the scale back; the world stays paused until other code does.
        engine::time().setScale(0.0f);
    }
    FunctionPanelUI::InitInfo();
}

void Main::EnableTolvaneGames() {
    engine::Transform& logo = engine::need(*this, TolvaneGames, "TolvaneGames");
    logo.setParent(nullptr, true);
    logo.object().setActive(true);
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    // Placed once, 1.5 units along the view, and not moved afterwards: a camera at (0, 1, 0)
    // looking along (0, 0, 1) puts the logo at (0, 1, 1.5). With no parent it does not follow the
    // head.
    logo.setPosition(view.position() + view.forward() * 1.5f);
}

void Main::DestorObj() {
    engine::destroy(engine::need(*this, NurseObj, "NurseObj"));
    engine::destroy(engine::need(*this, FemMutantObj, "FemMutantObj"));
    engine::destroy(engine::need(*this, GeneratorObj, "GeneratorObj"));
}

engine::Routine Main::videoPlay() {
    engine::VideoPlayer& player = engine::need(*this, video, "video");
    // Moved 100 units up for the muted run, then stopped, hidden and given its edition's place
    // after 1.2 seconds.
    player.object().transform().setLocalPosition({0.0f, 100.0f, 0.0f});
    player.object().setActive(true);
    player.setTrackMute(0, true);
    if (!player.isPlaying()) player.play();
    engine::Wait wait = engine::waitSeconds(1.2f);
    co_await wait;
    // The link is resolved again because the player may have been destroyed while the routine was
    // suspended, which would leave the earlier reference dangling.
    engine::VideoPlayer& after = engine::need(*this, video, "video");
    after.stop();
    after.object().setActive(false);
    after.object().transform().setLocalPosition(isOrvessa ? engine::Vec3{0.0f, 0.0f, 0.41f}
                                                          : engine::Vec3{0.0f, 0.3f, 0.41f});
    after.setTrackMute(0, false);
}
