#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

// The small records the NPC-AI keeps about pending deaths, its last movement order and the hit
// its hit behaviour is to play.

// A pending ragdoll death.
struct DeathDollCallProps {
    bool isCalled = false;
    bool callOthers = false;
    engine::Ref<engine::SceneObject> enemy;
};

// The last forward movement order, repeated every frame while a link is crossed.
struct LastMoveProps {
    engine::Vec3 location;
    float moveSpeed = 0.0f;
    float turnSpeed = 0.0f;
};

// A death that waits until the creature has left an off-mesh link.
struct OffMeshDeath {
    bool isCalled = false;
    bool callOthers = false;
    engine::Ref<engine::SceneObject> enemy;
    bool comingFromDeathDoll = false;
};

struct HitProps {
    bool hitRegister = false;   // a hit was registered and not yet played
    int knockOutRegister = 0;   // knock-outs in a row
    engine::Ref<engine::SceneObject> hitEnemy;
    bool callOthers = false;
    bool hitWhileInCover = false;
};
