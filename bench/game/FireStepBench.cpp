/*
 * Times whole engine frames while the player's rig keeps firing a machine gun at a creature. The
 * scene, the rig and the weapon are built and wired together by hand, a second of frames runs
 * untimed, and the trigger is then pressed once before the timed loop. Afterwards the shots per
 * frame are reported and errors in the log fail the benchmark, so a run that didn't really fire
 * can be told from a fast one.
 */
#include <benchmark/benchmark.h>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameSetup.h"
#include "engine/data/AudioClip.h"
#include "engine/ui/Text3D.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/player/PlayerRig.h"

namespace {

// A power of two, so the step is exact in binary and 64 frames make exactly one second.
constexpr float kFrame = 1.0f / 64.0f;

// The size is set as the transform's scale; the collider keeps the size it is created with.
engine::SceneObject& box(const char* name, const char* tag, int layer, engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject& o = engine::createObject(name);
    o.setTag(tag);
    o.setLayer(layer);
    o.transform().setPosition(centre);
    o.transform().setLocalScale(size);
    o.addComponent<engine::BoxCollider>();
    return o;
}

// The player holds down the trigger of a machine gun aimed at a creature in front of a wall: each
// frame runs the whole player rig's step with the fire step, and every fire interval a shot's ray,
// hit effects and damage. Any missing link would end the step early, so the log must stay clean.
void BM_ContinuousFireFrame(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("fire");
    engine::Screen::setSize(1280, 720);

    engine::SceneObject& camera = engine::createObject("Main Camera");
    camera.setTag(engine::Camera::kMainTag);
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({0, 1.6f, 0});
    // Camera, head and wall share x 0 and height 1.6, with the head at z 4 and the wall at z 8, so
    // the creature stands between the camera and the wall.
    box("Wall", "Wall", 9, {0, 1.6f, 8}, {10, 4, 0.2f});
    engine::SceneObject& creature = engine::createObject("Creature");
    creature.setTag("Enemy");
    creature.addComponent<VigilAI>();
    creature.addComponent<Enemy>();
    HPController& health = creature.addComponent<HPController>();
    // The benchmark library picks the number of frames, so the creature needs health for a run of
    // unknown length.
    health.bassHp = 1e9f;
    health.hpText = &engine::createObject("HpText").addComponent<engine::Text3D>();
    box("head", "Enemy", 10, {0, 1.6f, 4}, {0.4f, 0.4f, 0.4f}).transform().setParent(&creature.transform(), true);

    const testsupport::PlayerRig rig = testsupport::PlayerRig::build();
    InputT2& controller = *rig.controller;
    // 1 << 30 is 1,073,741,824 and still fits a 32-bit int; one more shift would not.
    engine::preferences().setInt("MachineGun", 1 << 30);
    engine::SceneObject& model = engine::createObject("MachineGun");
    model.setTag("RepeaterGun");
    model.transform().setParent(&rig.rig->transform(), false);
    model.addComponent<Weapon>();
    AudioManager& sounds = model.addComponent<AudioManager>();
    sounds.source = &model.addComponent<engine::AudioSource>();
    engine::SceneObject& muzzle = testsupport::PlayerRig::child(model, "Muzzle");
    WeaponAttack& core = muzzle.addComponent<WeaponAttack>();
    core.layer = {"Level", "Enemy"};
    core.player = &rig.rig->transform();
    core.plasmaRifle = &testsupport::PlayerRig::child(model, "PlasmaFlash").transform();
    // Both effect sets get this clip's address, so it has to live through the timed frames.
    engine::AudioClip hit("Sounds/Hit", 0.2f);
    core.vfx = rig.hitEffects(model, "Impact", &hit);
    core.enemies = rig.hitEffects(model, "Blood", &hit);
    // The controller is pointed at the same attack, muzzle, model and sounds that were built
    // above, not at copies.
    controller.attack = &core;
    controller.muzzle = &muzzle.transform();
    controller.weaponInHand = &model.transform();
    controller.audManager = &sounds;
    controller.overHeatTime = 1e9f;  // keep firing for as long as the benchmark runs
    // One second of untimed frames, run before the trigger so that no shot falls into it.
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    // Pressed once and not released here, so the firing goes on through the loop.
    controller.InputRightTrigger();

    // The counter is static and keeps its value when the library runs this function again, so only
    // the difference belongs to this run. 16 shots in 128 frames would report 0.125.
    const int before = InputT2::fireNumber;
    for (auto _ : state) engine::runFrame(kFrame);
    state.counters["shots per frame"] =
        benchmark::Counter(static_cast<double>(InputT2::fireNumber - before) / static_cast<double>(state.iterations()));
    // Read after the loop, so the check costs the timed frames nothing.
    for (const engine::LogLine& line : engine::log().lines()) {
        if (line.level == engine::LogLevel::Error) state.SkipWithError(line.text.c_str());
    }
}

}  // namespace

BENCHMARK(BM_ContinuousFireFrame)->Unit(benchmark::kMicrosecond);
