#pragma once

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DocDoor;
class Doctor;

// The trigger at the doctor's room entrance: the player walking in wins the game. It closes the
// door behind the player, starts the doctor's dialogue and goes away.
class Enter : public engine::Component {
public:
    static constexpr const char* kClassName = "Enter";
    static void describe(engine::ClassBuilder& b);

    // The game has been won. Kept across reloads of the scene; the restarts clear it.
    static inline engine::ClassStatic<bool> isOverGame{false};

    engine::Ref<DocDoor> Door;
    engine::Ref<Doctor> Doctoer;

    void onTriggerEnter(engine::Collider& other) override;
};
