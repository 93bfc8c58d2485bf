/*
 * Runs a spawner from frame to frame: it gathers free points, starts Spawn2 once the list is full
 * and the spawner is armed, and takes lost creatures off the count. onStarted has to come first,
 * since it finds the player and empties the list. CheckPoint adds at most one point per call, and
 * nothing here empties the list after a wave, so a later wave uses the same points. nowSpawanNum
 * is shared with Spawn2, which raises it, while dropGoneEnemies lowers it.
 */
#include "game/enemies/spawning/SPAWN.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/HPController.h"
#include "game/framework/GameManager.h"

void SPAWN::describe(engine::ClassBuilder& b) {
    b.field("Detector", &SPAWN::Detector);
    b.field("enemies", &SPAWN::enemies);
    b.field("isboss", &SPAWN::isboss);
    b.field("SpawnBaseNum", &SPAWN::SpawnBaseNum);
    b.field("NumTol", &SPAWN::NumTol);
    b.field("num", &SPAWN::num);
    b.field("spawnPos", &SPAWN::spawnPos);
    b.field("player", &SPAWN::player);
    b.field("spawnCD", &SPAWN::spawnCD);
    b.field("nowSpawnCD", &SPAWN::nowSpawnCD);
    b.field("triggerDis", &SPAWN::triggerDis);
    b.field("monsterPath", &SPAWN::monsterPath);
    b.field("strPath", &SPAWN::strPath);
    b.field("SpawnPointList", &SPAWN::SpawnPointList);
    b.field("spawnObjList", &SPAWN::spawnObjList);
    b.field("isSpawnEnemy", &SPAWN::isSpawnEnemy);
    b.field("nowSpawanNum", &SPAWN::nowSpawanNum);
    b.field("nowIndex", &SPAWN::nowIndex);
    b.field("dir", &SPAWN::dir);
    // onStarted passes this name to callRepeating as a string, so the two must match.
    b.method("CheckPoint", &SPAWN::CheckPoint);
}

void SPAWN::onStarted() {
    nowSpawnCD = 0.0f;
    // Adds half, rounded down, before any point is drawn: 5 becomes 7 and 3 becomes 4, while 2 is
    // exempt. With NumTol at 1, those 7 give 6 points.
    if (GameManager::GetDifficulty() == kHardDifficulty && SpawnBaseNum != 2) SpawnBaseNum += SpawnBaseNum / 2;
    SpawnPointList.clear();
    player = &engine::need(*this, engine::findObject("forword"), "forword").transform();
    callRepeating("CheckPoint", 2.0f, 0.1f);
}

void SPAWN::onFrameStep() {
    // With nothing wanted, pointsFull holds for an empty list, and an armed spawner would start a
    // wave without points.
    if (pointsWanted() <= 0) {
        engine::reportSkippedPart(engine::MissingLink(*this, "SpawnBaseNum above NumTol"), *this);
        return;
    }
    // The cooldown runs only while no creature is counted and the spawner is disarmed.
    if (nowSpawanNum == 0 && !isSpawnEnemy) nowSpawnCD -= engine::time().frameTime();
    if (!pointsFull()) CheckPoint();
    // One wave at a time: an arming while a wave is still spawning is let go.
    if (pointsFull() && isSpawnEnemy && !wave_.running() && !(isboss && bossSpawned_)) wave_ = startRoutine(Spawn2());
    dropGoneEnemies();
}

// Points are drawn in the square of side triggerDis at the height of the floor under the spot.
void SPAWN::CheckPoint() {
    // The frame and the repeating call both come here, so the full list is tested again to keep
    // either from adding a point too many.
    if (pointsWanted() <= 0 || pointsFull()) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 playerAt = engine::need(*this, player, "player").position();
    if (std::abs(playerAt.y - own.y) > kMostHeightGap) return;

    engine::Random& random = engine::randomSource();
    const float half = triggerDis / 2.0f;
    engine::Vec3 sample;
    sample.x = random.range(own.x - half, own.x + half);
    engine::RayHit floor;
    // The ray starts at the spawner, not at the sample, so every sample gets the spawner's floor
    // height, or 0 when no Level surface lies within 3 m.
    const bool hit = engine::raycast(own, engine::Vec3::down(), kGroundRay, floor, engine::Layers::mask({"Level"}));
    sample.y = hit ? floor.point.y : 0.0f;
    sample.z = random.range(own.z - half, own.z + half);
    // The sides reach only half of triggerDis while the player may be nearly all of it away: at 8,
    // points lie up to 4 m off on each axis and the player must be nearer than 8 m.
    if (!(engine::distance(own, playerAt) < triggerDis)) return;

    const unsigned allButUi = engine::kAllLayers & ~engine::Layers::mask({"UI"});
    const engine::Vec3 clearance{kPointClearance, kPointClearance, kPointClearance};
    const std::vector<engine::Collider*> found =
        engine::overlapBox(sample, clearance, engine::Quat::identity(), allButUi, engine::TriggerHits::Ignore);
    // Solid colliders tagged Ground may touch the box, since the sample lies on the floor; a
    // single other one rejects the sample.
    const auto notGround = [](const engine::Collider* c) { return c->object().tag() != "Ground"; };
    if (std::any_of(found.begin(), found.end(), notGround)) return;
    // For a boss the sample only decides whether a point is added; the point itself is the
    // spawner's position.
    SpawnPointList.push_back(isboss ? own : sample);
}

// Gone, without health, or dead: each such entry leaves the wave's count.
void SPAWN::dropGoneEnemies() {
    const auto gone = [](const engine::Ref<engine::SceneObject>& entry) { return !HPController::Living(entry.get()); };
    const auto removed = std::erase_if(spawnObjList, gone);
    // Only placed creatures are in the list, so one still awaited keeps its place: with 3 counted,
    // 2 listed and 1 of those dead, the count becomes 2.
    nowSpawanNum -= static_cast<int>(removed);
}

float SPAWN::angleOffFacing(engine::Vec3 point) const {
    const engine::Transform& facing = engine::need(*this, player, "player");
    // Measured from the player's forward direction in space, so height counts too: 0 is straight
    // ahead and 180 directly behind.
    return engine::angleBetween(facing.forward(), point - facing.position());
}

void SPAWN::SpawnCheck(engine::Vec3 at) {
    engine::log().info("SpawnPossssssssss:" + engine::vectorText(at));
    if (SpawnBaseNum > 1) --SpawnBaseNum;
}
