#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class MeshRenderer;
}

class MapPanel;

// The doctor's hiding room. It is in the level from the start, hidden, and is revealed once seven
// bosses have died: it then moves to a random wall slot of the level, swaps its own wall for a
// piece that fits that slot, and shows itself on the map.
class DocRoom : public engine::Component {
public:
    static constexpr const char* kClassName = "DocRoom";
    static void describe(engine::ClassBuilder& b);

    // Its own start counts as one placement call, each boss death as one more.
    static constexpr int kCallsToPlace = 8;
    // A template of this name is copied unturned and stays directly under the room.
    static constexpr const char* kUnturnedWall = "DocWall_04";

    std::vector<engine::Ref<engine::SceneObject>> wall1;
    std::vector<engine::Ref<engine::SceneObject>> wall2;
    std::vector<engine::Ref<engine::SceneObject>> wall4;
    // Built at start: the slot group of each entry of wall.
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> walls;
    std::vector<engine::Ref<engine::SceneObject>> wall;  // six templates, one per entry of walls
    engine::Ref<engine::SceneObject> currentWall;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<MapPanel> mapPanel;
    int count = 0;
    bool isSpawnDocRoom = false;

    void onStarted() override;
    void onDestroyed() override;

    // A boss died (and the room's own start call).
    void Load();

private:
    void place();
    void copyWall(const engine::SceneObject& original) const;
};
