/*
 * Puts a checking front on the PhysicsScene it owns. The setters refuse bad input and leave the
 * scene as it was, then pass good values on. fixedStep drives the simulation, the pending starts
 * and the contact reports, in that order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}

// Defaulted here, where PhysicsScene is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }

void PhysicsWorld::setGravity(Vec3 gravity) {
    // One bad component refuses the whole vector, so the old gravity stays in force.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        log().error("setGravity: non-finite gravity refused");
        return;
    }
    scene_->setGravity(gravity);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (!phys::LayerMatrix::valid(a) || !phys::LayerMatrix::valid(b)) {
        log().error("setLayersCollide: layers " + std::to_string(a) + " and " + std::to_string(b) +
                    " are not both within 0-31");
        return;
    }
    scene_->setLayersCollide(a, b, collide);
}

bool PhysicsWorld::layersCollide(int a, int b) const { return scene_->layers().collide(a, b); }

void PhysicsWorld::fixedStep() {
    scene_->step(time().fixedStep());
    // What was made during this fixed step starts before its first contact.
    runtime().lifecycle.runPendingStarts();
    scene_->reportContacts();
}

}  // namespace engine
