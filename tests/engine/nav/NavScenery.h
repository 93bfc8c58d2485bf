#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace navtest {

// A box of level geometry marked navigation static.
inline engine::SceneObject& levelBox(const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                                     int area = engine::kNavWalkable) {
    engine::SceneObject& object = engine::createObject(name);
    object.transform().setPosition(centre);
    object.addComponent<engine::BoxCollider>().size = size;
    object.addComponent<engine::NavStatic>().area = area;
    return object;
}

// A slab whose top is at y = 0, spanning x in [minX, maxX] and z in [minZ, maxZ].
inline engine::SceneObject& floorSlab(float minX, float maxX, float minZ, float maxZ) {
    return levelBox("Floor", {(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f}, {maxX - minX, 1.0f, maxZ - minZ});
}

// A 20 m square floor about the origin.
inline engine::SceneObject& squareFloor() { return floorSlab(-10, 10, -10, 10); }

// A one-sided quad facing up, corners given in order around it.
inline engine::SceneObject& levelQuad(const std::string& name, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c,
                                      engine::Vec3 d) {
    engine::SceneObject& object = engine::createObject(name);
    engine::MeshCollider& mesh = object.addComponent<engine::MeshCollider>();
    mesh.vertices = {a, b, c, d};
    const bool up = engine::cross(b - a, c - a).y > 0.0f;
    mesh.triangles = up ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    object.addComponent<engine::NavStatic>();
    return object;
}

// An agent standing at the point.
inline engine::NavAgent& agentAt(engine::Vec3 position) {
    engine::SceneObject& object = engine::createObject("Agent");
    object.transform().setPosition(position);
    return object.addComponent<engine::NavAgent>();
}

// A link object with "Start" and "End" children at the given points.
inline engine::NavLink& linkBetween(engine::Vec3 start, engine::Vec3 end) {
    engine::SceneObject& object = engine::createObject("Link");
    engine::SceneObject& from = engine::createObject("Start");
    engine::SceneObject& to = engine::createObject("End");
    from.transform().setParent(&object.transform());
    to.transform().setParent(&object.transform());
    from.transform().setPosition(start);
    to.transform().setPosition(end);
    return object.addComponent<engine::NavLink>();
}

}  // namespace navtest
