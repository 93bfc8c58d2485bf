#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class VigilAI;

namespace VigilAISpace {

// Lives on a target (the melee behaviour adds it when the target has none) and hands out attack
// turns among the melee agents that chase it: one agent a turn, attackTimer seconds after the last
// attack was seen to be over, never the same agent twice running while another waits.
class VigilAIEnemyManager : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAIEnemyManager";
    static void describe(engine::ClassBuilder& b);

    std::vector<engine::Ref<VigilAI>> enemiesScheduled;
    float attackTimer = 5.0f;  // seconds between attack turns
    bool callEnemies = true;   // hand out attack turns
    float _timer = 0.0f;       // seconds since the last turn
    engine::Ref<engine::Transform> lastSelectedAI;

    void onFrameStep() override;

    void AddEnemy(VigilAI& enemy);  // once
    void RemoveEnemy(VigilAI& enemy);
    // The schedule in a random order.
    void Shuffle();

private:
    void dropAgentsElsewhere();
    bool anyAttacking() const;
    void giveTurn();
};

}  // namespace VigilAISpace
