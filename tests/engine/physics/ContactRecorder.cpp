/*
 * Turns contact callbacks into text entries that tests can match by their opening words.
 */
#include "tests/engine/physics/ContactRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace physicstest {

int ContactRecorder::count(const std::string& callback) const {
    int n = 0;
    for (const std::string& e : events) {
        if (e.rfind(callback, 0) == 0) ++n;
    }
    return n;
}

void ContactRecorder::note(const std::string& callback, const engine::Collider& other) {
    events.push_back(callback + " " + other.object().name());
}

void ContactRecorder::noteCollision(const std::string& callback, const engine::Collision& collision) {
    // The collision's collider must not be null, as its object supplies the name.
    note(callback, *collision.collider);
    // Stays and exits leave this alone, so the entry data outlasts the contact.
    if (callback == "collision enter") entered = collision;
}

}  // namespace physicstest
