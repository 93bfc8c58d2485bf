#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

// The pickup: turns a picked object tagged "Weapon" into stored inventory by a table keyed on the
// object's name. It hears the hub's GetGun (left-ray release, screen taps) and takes colliders that
// enter its own trigger. A picked object is credited once: once it is on its way out, further
// calls for it change nothing, whatever path they come by in the same frame.
class GetGun : public engine::Component {
public:
    static constexpr const char* kClassName = "GetGun";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kSoundAfterSeconds = 3.0f;

    engine::Ref<engine::AudioSource> au;  // its own, found 3 s after start

    void onStarted() override;
    void onDestroyed() override;
    void onTriggerEnter(engine::Collider& other) override;

    void get(engine::Collider* other);
    void SetAU();

    // Writes what a pickup of that name adds to the stored inventory.
    static void credit(const std::string& name);
};
