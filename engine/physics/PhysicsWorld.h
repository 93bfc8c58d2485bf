#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vec3.h"

namespace engine {

class PhysicsScene;

// The simulation service: steps the world once per fixed step, writes moved bodies back to their
// transforms and then reports contacts. Reach it through physics().
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    // A non-finite gravity is refused with a log line.
    void setGravity(Vec3 gravity);

    // Whether objects on layers a and b collide and touch (queries use their own masks). All
    // pairs do until told otherwise; layers outside 0-31 are refused with a log line.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    void fixedStep() override;
    int order() const override { return -100; }

    // Engine side: the components and queries of this folder work through it.
    PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
