/*
 * Turns a dropped marker into one creature or removes it, deciding once a second. onEnabled finds
 * the viewer and starts the watch routine, while onTriggerEnter collects the tags which that
 * routine reads. Spawning or landing badly destroys the marker and ends the routine; otherwise it
 * waits another second.
 */
#include "game/enemies/spawning/SpawnCube.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

void SpawnCube::describe(engine::ClassBuilder& b) {
    b.field("isRight", &SpawnCube::isRight);
    b.field("currentCollisionsstring", &SpawnCube::currentCollisionsstring);
    b.field("EnemyPrefab", &SpawnCube::EnemyPrefab);
    b.field("PlayerDir", &SpawnCube::PlayerDir);
    b.field("Dir", &SpawnCube::Dir);
    b.field("angle", &SpawnCube::angle);
    b.field("direction", &SpawnCube::direction);
}

void SpawnCube::onEnabled() {
    if (!PlayerDir) {
        if (engine::Camera* main = engine::Camera::main()) PlayerDir = &main->transform();
    }
    startRoutine(watch());
}

// Tags are only added, so a wall touched once still counts after the contact has ended.
void SpawnCube::onTriggerEnter(engine::Collider& other) { currentCollisionsstring.push_back(other.object().tag()); }

engine::Routine SpawnCube::watch() {
    while (true) {
        co_await engine::waitSeconds(1.0f);
        isRight = std::none_of(currentCollisionsstring.begin(), currentCollisionsstring.end(),
                               [](const std::string& tag) { return tag == "Wall" || tag == "Prop"; });
        const engine::Transform& viewer = engine::need(*this, PlayerDir, "PlayerDir");
        // The vector runs from the viewer to the cube, so angle is 0 when the viewer looks
        // straight at it.
        direction = transform().position() - viewer.position();
        Dir = engine::distance(transform().position(), viewer.position());
        angle = engine::angleBetween(viewer.forward(), direction);
        if (!isRight) {
            engine::destroy(object());
            co_return;
        }
        // Both tests must hold: at 60 degrees and a distance of 2 the cube keeps waiting, at 60
        // degrees and 5 it spawns.
        if (angle > 40.0f && Dir > 3.0f) {
            engine::instantiate(engine::need(*this, EnemyPrefab, "EnemyPrefab"), transform().position(),
                                engine::Quat::identity());
            engine::destroy(object());
            co_return;
        }
    }
}
