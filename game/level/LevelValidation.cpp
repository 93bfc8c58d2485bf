/*
 * Examines the loaded scene and returns what it finds as lines of text, an empty list meaning that
 * every check passed. The names are checked first, and without "_Level" the run ends there, since
 * the later checks need its floors and its tree. After that come the lockers, found by tag, then a
 * walk through the level's tree for tanks and boss points, and last the slots. Every check appends
 * to the same list and carries on, so one run can report many problems.
 */
#include "game/level/LevelValidation.h"

#include <cmath>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/Enemy.h"

namespace {

// Found by name by the game's parts; the first three must be roots.
constexpr std::string_view kRoots[] = {"_Level", "Room", "BornPoint"};
constexpr std::string_view kNamed[] = {"XR Origin 01", "bgmManager", "DocRoomSlots"};
constexpr std::string_view kSlotGroups[] = {"wall1", "wall2", "wall4"};
constexpr std::string_view kTank = "SpecimenTank";
// The space at the end belongs to the prefix: "BossPoint Ape" names the creature "Ape", while an
// object called just "BossPoint" is not taken for a boss point.
constexpr std::string_view kBossPoint = "BossPoint ";
// Where the creatures' templates are kept, tried in order.
constexpr std::string_view kCreatureFolders[] = {"Prefabs/Monster/Boss/", "Prefabs/Monster/Zombie/"};
constexpr float kFloorTolerance = 0.1f;
constexpr float kMeshReach = 2.0f;
constexpr float kStorey = 3.0f;

using Problems = std::vector<std::string>;

void checkNamed(Problems& problems) {
    for (const std::string_view name : kRoots) {
        const engine::SceneObject* object = engine::findObject(name);
        if (!object) {
            problems.push_back(std::string(name) + ": missing");
        } else if (object->transform().parent()) {
            problems.push_back(LevelValidation::pathOf(object->transform()) + ": must be a root object");
        }
    }
    for (const std::string_view name : kNamed) {
        if (!engine::findObject(name)) problems.push_back(std::string(name) + ": missing");
    }
}

// The box around the level's floors, raised by a storey so that what stands on them lies inside.
engine::Bounds levelBounds(const engine::SceneObject& level) {
    engine::Bounds bounds;
    bool first = true;
    for (const engine::Collider* collider : level.getComponentsInChildren<engine::Collider>(true)) {
        if (!collider->object().hasTag("Ground")) continue;
        // The first floor replaces the default box, which would otherwise count as part of the
        // level.
        if (first) bounds = collider->bounds();
        bounds.encapsulate(collider->bounds());
        first = false;
    }
    // Adds the top corner lifted by 3, so only the top moves: floors reaching from height 0 to 4
    // give a box from 0 to 7.
    bounds.encapsulate(bounds.max() + engine::Vec3{0, kStorey, 0});
    return bounds;
}

void checkInside(const engine::Bounds& level, const engine::Transform& object, Problems& problems) {
    // Only the object's position counts, not its extent.
    if (!level.contains(object.position())) {
        problems.push_back(LevelValidation::pathOf(object) + ": outside the level");
    }
}

void checkLocker(const engine::SceneObject& locker, Problems& problems) {
    const std::string path = LevelValidation::pathOf(locker.transform());
    const engine::Vec3 foot = locker.transform().position();
    engine::RayHit floor;
    // The ray starts 0.1 above the foot and runs 0.2 down, so a floor up to 0.1 above or below the
    // foot is accepted.
    const bool onFloor = engine::raycast(foot + engine::Vec3{0, kFloorTolerance, 0}, engine::Vec3{0, -1, 0},
                                         2 * kFloorTolerance, floor) &&
                         floor.collider->object().hasTag("Ground");
    if (!onFloor) {
        problems.push_back(path + ": not standing on a floor tagged \"Ground\"");
        // Without a floor the walkable check would only report the same locker twice.
        return;
    }
    engine::NavHit near;
    // The search reaches 2 units in every direction and may find a point on another surface, so
    // the height is compared as well: for a foot at 8.0, a point at 8.15 passes and one at 8.3
    // does not.
    if (!engine::samplePosition(foot, kMeshReach, engine::kWalkableOnly, near) ||
        std::fabs(near.position.y - foot.y) > 2 * kFloorTolerance) {
        problems.push_back(path + ": no walkable floor beside it");
    }
}

void checkTank(const engine::Transform& tank, Problems& problems) {
    for (const engine::Transform* child : tank.children()) {
        // Looks at the tank's direct children only; one creature is enough.
        if (child->object().getComponent<Enemy>()) return;
    }
    problems.push_back(LevelValidation::pathOf(tank) + ": holds no creature");
}

void checkBossPoint(const engine::Transform& point, Problems& problems) {
    // The name must start with the prefix, which checkParts makes sure of; substr throws on a name
    // shorter than the prefix.
    const std::string creature = point.object().name().substr(kBossPoint.size());
    for (const std::string_view folder : kCreatureFolders) {
        if (engine::resources().templateAt(std::string(folder) + creature)) return;
    }
    problems.push_back(LevelValidation::pathOf(point) + ": no creature template \"" + creature + "\"");
}

void checkSlots(const engine::Bounds& level, Problems& problems) {
    const engine::SceneObject* slots = engine::findObject("DocRoomSlots");
    // checkNamed has already reported the missing object.
    if (!slots) return;
    for (const std::string_view group : kSlotGroups) {
        const engine::SceneObject* wall = engine::findObject(group);
        // The null test comes first because a missing group has no transform to ask; the remaining
        // groups are still checked.
        if (!wall || wall->transform().childCount() == 0) {
            problems.push_back(LevelValidation::pathOf(slots->transform()) + "/" + std::string(group) +
                               ": missing or without slots");
            continue;
        }
        for (const engine::Transform* slot : wall->transform().children()) checkInside(level, *slot, problems);
    }
}

// The tanks and boss points under the object.
void checkParts(const engine::Transform& object, const engine::Bounds& level, Problems& problems) {
    const std::string& name = object.object().name();
    if (name == kTank) {
        checkTank(object, problems);
        checkInside(level, object, problems);
    }
    // A boss point is checked for its creature only, a tank for its creature and its place.
    if (name.starts_with(kBossPoint)) checkBossPoint(object, problems);
    // Goes down through the whole tree, including below tanks and boss points.
    for (const engine::Transform* child : object.children()) checkParts(*child, level, problems);
}

}  // namespace

std::string LevelValidation::pathOf(const engine::Transform& object) {
    std::string path = object.object().name();
    for (const engine::Transform* up = object.parent(); up; up = up->parent()) path = up->object().name() + "/" + path;
    return path;
}

std::vector<std::string> LevelValidation::problems() {
    Problems problems;
    checkNamed(problems);
    const engine::SceneObject* level = engine::findObject("_Level");
    // The missing level is already in the list.
    if (!level) return problems;
    const engine::Bounds bounds = levelBounds(*level);
    for (const engine::SceneObject* locker : engine::findObjectsWithTag("Locker")) checkLocker(*locker, problems);
    checkParts(level->transform(), bounds, problems);
    checkSlots(bounds, problems);
    return problems;
}

void LevelValidation::logProblems() {
    for (const std::string& problem : problems()) engine::log().warning("the level: " + problem);
}
