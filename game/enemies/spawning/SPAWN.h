#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

class VigilAI;

// One spawn spot of a room. While the player is near it collects free floor points around itself,
// once; when armed it spawns a wave, one creature per point, each out of the player's sight,
// through the active-enemy budget. A boss spawner spawns its boss at its own place, once, outside
// the budget. The work is in SPAWN.cpp (points and the frame) and SPAWNWave.cpp (the waves).
class SPAWN : public engine::Component {
public:
    static constexpr const char* kClassName = "SPAWN";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kHardDifficulty = 3.0f;
    static constexpr float kMostHeightGap = 3.0f;     // metres between the player and the spot
    static constexpr float kGroundRay = 3.0f;
    static constexpr float kPointClearance = 1.0f;    // half-size of the box a point must keep free
    static constexpr float kNearestSpawn = 2.0f;      // metres from the player
    static constexpr float kOutOfSight = 70.0f;       // degrees off the player's facing
    static constexpr float kSightPoll = 0.2f;
    static constexpr float kSpawnGap = 1.0f;
    static constexpr const char* kMarkerPath = "Prefabs/Sign/EnemySign";

    engine::Ref<engine::Transform> Detector;
    std::vector<engine::Ref<engine::SceneObject>> enemies;
    bool isboss = false;
    int SpawnBaseNum = 0;
    int NumTol = 0;
    int num = 0;
    engine::Vec3 spawnPos;
    engine::Ref<engine::Transform> player;
    float spawnCD = 120.0f;
    float nowSpawnCD = 0.0f;
    float triggerDis = 8.0f;
    std::string monsterPath;
    std::vector<std::string> strPath;
    std::vector<engine::Vec3> SpawnPointList;
    std::vector<engine::Ref<engine::SceneObject>> spawnObjList;
    bool isSpawnEnemy = true;
    int nowSpawanNum = 0;
    int nowIndex = 0;
    engine::Vec3 dir;

    void onStarted() override;
    void onFrameStep() override;

    // How many points a wave takes.
    int pointsWanted() const { return SpawnBaseNum - NumTol; }
    bool pointsFull() const { return static_cast<int>(SpawnPointList.size()) >= pointsWanted(); }
    bool bossSpawned() const { return bossSpawned_; }

    // One sample of a free floor point near the spot, kept when it is free and the player near.
    void CheckPoint();
    engine::Routine Spawn2();

    // Aids nothing starts.
    engine::Routine Spawn(float total);
    void Spawn();
    void SpawnCheck(engine::Vec3 at);
    engine::Routine ActiveAi(engine::Ref<VigilAI> ai);

private:
    bool bossSpawned_ = false;
    engine::RoutineHandle wave_;

    float angleOffFacing(engine::Vec3 point) const;
    void dropGoneEnemies();
    // A template name drawn from strPath joined to monsterPath; empty, logged once, when there is none.
    std::string drawTemplatePath();
    // Whether the template at the path is there and carries what a creature needs; else the gap
    // is logged once.
    bool templateUsable(const std::string& path);
    // The template for one point, from the pool, placed when it arrives.
    void fetch(engine::Vec3 at, bool active);
    engine::SceneObject& copyWithMarker(const engine::SceneObject& original, engine::Vec3 at) const;
    void placeBoss(const engine::SceneObject& original, engine::Vec3 at) const;
    void placeRoomEnemy(const engine::SceneObject& original, engine::Vec3 at, bool active);
};
