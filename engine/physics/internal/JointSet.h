#pragma once

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace engine {

class BodyProxy;
class Joint;

// The enabled joints and the Bullet constraints made for them. A constraint is made when both of
// its bodies are in the world, and dropped when either leaves it (it is made again, from the poses
// then, when both are back).
class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world);
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void add(Joint& joint);
    void remove(const Joint& joint);
    bool joined(const Joint& joint) const;

    // Before the body goes out of the world.
    void dropBody(const BodyProxy& body);
    // Before a step: makes what can be made, and lets only constraints with a moving body act.
    void update();

private:
    struct Entry {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        const BodyProxy* own = nullptr;
        const BodyProxy* other = nullptr;
        bool refusalLogged = false;
    };

    void make(Entry& entry);
    void drop(Entry& entry);

    btDiscreteDynamicsWorld& world_;
    std::vector<Entry> entries_;
};

}  // namespace engine
