/*
 * Builds scene objects for physics tests to collide with. Each collider helper places a named
 * object, adds one collider and returns that collider by reference, so a test can reach the object
 * and its transform through it.
 */
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

inline engine::SceneObject& placed(const std::string& name, engine::Vec3 position) {
    engine::SceneObject& object = engine::createObject(name);
    object.transform().setPosition(position);
    return object;
}

// The size is the full edge length: a default box placed at height 3 spans 2.5 to 3.5.
inline engine::BoxCollider& boxAt(const std::string& name, engine::Vec3 position, engine::Vec3 size = engine::Vec3::one()) {
    engine::BoxCollider& box = placed(name, position).addComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

inline engine::SphereCollider& sphereAt(const std::string& name, engine::Vec3 position, float radius = 0.5f) {
    engine::SphereCollider& sphere = placed(name, position).addComponent<engine::SphereCollider>();
    sphere.radius = radius;
    return sphere;
}

// A 20 m square slab whose top is at the given height.
inline engine::BoxCollider& floorAt(float top) { return boxAt("Floor", {0, top - 0.5f, 0}, {20, 1, 20}); }

}  // namespace physicstest
