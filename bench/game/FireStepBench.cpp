#include <benchmark/benchmark.h>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameSetup.h"
#include "game/enemies/HPController.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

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
// frame runs the fire step, and every fire interval a shot's ray, hit effects and damage.
void BM_ContinuousFireFrame(benchmark::State& state) {
    const gamebench::GameBenchSetup setup("fire");
    engine::Screen::setSize(1280, 720);

    engine::SceneObject& camera = engine::createObject("Main Camera");
    camera.setTag(engine::Camera::kMainTag);
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({0, 1.6f, 0});
    box("Wall", "Wall", 9, {0, 1.6f, 8}, {10, 4, 0.2f});
    engine::SceneObject& creature = engine::createObject("Creature");
    creature.setTag("Enemy");
    HPController& health = creature.addComponent<HPController>();
    health.bassHp = 1e9f;
    box("head", "Enemy", 10, {0, 1.6f, 4}, {0.4f, 0.4f, 0.4f}).transform().setParent(&creature.transform(), true);

    engine::SceneObject& rig = engine::createObject("XR Origin 01");
    rig.setTag("Player");
    InputT2& controller = rig.addComponent<InputT2>();
    engine::preferences().setInt("MachineGun", 1 << 30);
    engine::SceneObject& model = engine::createObject("MachineGun");
    model.setTag("RepeaterGun");
    model.transform().setParent(&rig.transform(), false);
    model.addComponent<Weapon>();
    AudioManager& sounds = model.addComponent<AudioManager>();
    sounds.source = &model.addComponent<engine::AudioSource>();
    engine::SceneObject& muzzle = engine::createObject("Muzzle");
    muzzle.transform().setParent(&model.transform(), false);
    WeaponAttack& core = muzzle.addComponent<WeaponAttack>();
    core.layer = {"Level", "Enemy"};
    controller.attack = &core;
    controller.muzzle = &muzzle.transform();
    controller.audManager = &sounds;
    controller.overHeatTime = 1e9f;  // keep firing for as long as the benchmark runs
    controller.isFiring = false;
    for (int i = 0; i < 64; ++i) engine::runFrame(kFrame);
    controller.InputRightTrigger();

    const int before = InputT2::fireNumber;
    for (auto _ : state) engine::runFrame(kFrame);
    state.counters["shots per frame"] =
        benchmark::Counter(static_cast<double>(InputT2::fireNumber - before) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_ContinuousFireFrame)->Unit(benchmark::kMicrosecond);
