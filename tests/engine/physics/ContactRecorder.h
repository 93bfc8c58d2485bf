#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

namespace physicstest {

// Writes each contact callback as "<callback> <other object's name>", and keeps the last collision.
class ContactRecorder : public engine::Component {
public:
    static constexpr const char* kClassName = "ContactRecorder";

    void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("trigger stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("trigger exit", other); }
    void onCollisionEnter(const engine::Collision& collision) override { noteCollision("collision enter", collision); }
    void onCollisionStay(const engine::Collision& collision) override { noteCollision("collision stay", collision); }
    void onCollisionExit(const engine::Collision& collision) override { noteCollision("collision exit", collision); }

    // How many of the events start with the given callback name.
    int count(const std::string& callback) const;

    std::vector<std::string> events;
    engine::Collision entered;  // from the last collision enter

private:
    void note(const std::string& callback, const engine::Collider& other);
    void noteCollision(const std::string& callback, const engine::Collision& collision);
};

}  // namespace physicstest
