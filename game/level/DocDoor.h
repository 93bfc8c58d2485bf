#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioSource;
}

// The door of the doctor's room, opened by its keypad. It opens over 3 s when the typed code
// contains the passcode, and closes over 1 s once the player has gone more than 6 m away (unless
// the game is won, or when the player enters the room). The leaf has one routine at a time: a new
// one takes over from where the leaf stands.
class DocDoor : public engine::Component {
public:
    static constexpr const char* kClassName = "DocDoor";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kOpenSeconds = 3.0f;
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kCloseDistance = 6.0f;  // metres from the door to the chase point
    static constexpr float kClosingPitch = 3.0f;

    std::string corvander = "VACCINE";  // the passcode, a puzzle answer; the level holds a note that gives it
    std::string password;               // the keys typed since the last "Clean"
    engine::Ref<engine::Transform> Door;
    engine::Ref<engine::Transform> point;
    engine::Vec3 last;  // the leaf's closed position
    engine::Ref<engine::SceneObject> DocObj;
    engine::Ref<engine::AudioSource> au;

    void onStarted() override;
    void onDestroyed() override;

    // A keypad key, by its name.
    void PassWord(const std::string& key);
    void Clean();
    void open();
    void close();
    // Every second while open: closes the door behind a player who has walked away.
    void CheackPlayerDistance();

private:
    engine::Routine opening();
    engine::Routine closing();
    void startLeaf(engine::Routine routine);
    // How far the leaf stands from closed (0) to open (1).
    float openness() const;

    engine::RoutineHandle leaf_;
    bool closed_ = true;  // the leaf rests at last
};
