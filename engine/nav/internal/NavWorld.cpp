/*
 * Holds the scene's one live navigation mesh and brings it up to date only when synced() is
 * called; until then a change just sets a flag or queues a watch. synced() works in a fixed order:
 * rebuild from static geometry, then links, then obstacles, then a flush, because links and
 * obstacles need a mesh to go into. A rebuild first tries to swap single tiles of the live mesh,
 * and failing that takes a whole bake from memory, from the bake file or from the baker. Each link
 * and obstacle has a record of what was last applied, and comparing the component with it decides
 * whether the mesh is touched.
 */
#include "engine/nav/internal/NavWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/internal/BakeFile.h"
#include "engine/nav/internal/BakeLimits.h"
#include "engine/nav/internal/NavGeometry.h"
#include "engine/nav/internal/NavVec.h"
#include "engine/nav/internal/TileBaker.h"

namespace engine::nav {

namespace {

constexpr size_t kCachedBakes = 8;
constexpr float kTurnThreshold = 0.0175f;  // one degree, in radians

// The first active one in the order findComponents gives them wins; null means the defaults of
// BakeConfig.
const NavSettings* sceneSettings() {
    for (const NavSettings* settings : findComponents<NavSettings>()) {
        if (settings->activeAndEnabled()) return settings;
    }
    return nullptr;
}

BakeConfig configOf(const NavSettings* settings) {
    BakeConfig config;
    if (!settings) return config;
    config.agentRadius = settings->agentRadius;
    config.agentHeight = settings->agentHeight;
    config.maxClimb = settings->maxClimb;
    config.maxSlope = settings->maxSlope;
    config.cellSize = settings->cellSize;
    config.cellHeight = settings->cellHeight;
    config.tileSize = settings->tileSize;
    return config;
}

// Why the scene's level or settings cannot be baked, naming the scene and the object; empty when they can.
std::string refusalOf(const NavGeometry& geometry, const BakeConfig& config, const NavSettings* settings) {
    std::string why;
    const std::string settingsRefusal = BakeLimits::settingsRefusal(config);
    if (!settingsRefusal.empty()) {
        why = (settings ? "object \"" + settings->object().name() + "\": NavSettings " : "the default settings: ") +
              settingsRefusal;
    } else {
        // The level is judged only once the settings have passed, so one refusal is reported at a
        // time.
        why = BakeLimits::levelRefusal(geometry, config,
                                       settings ? "the NavSettings of object \"" + settings->object().name() + "\""
                                                : "the default settings");
    }
    if (why.empty()) return why;
    return "scene \"" + scenes().active().name() + "\": " + why;
}

// Takes the obstacle into world space. Scale counts by its absolute value, so a mirrored object
// still gets positive sizes.
CarveShape carveShapeOf(const NavObstacle& obstacle) {
    const Transform& transform = obstacle.transform();
    const Vec3 scaleOf = transform.lossyScale();
    const Vec3 absScale{std::fabs(scaleOf.x), std::fabs(scaleOf.y), std::fabs(scaleOf.z)};
    CarveShape shape;
    shape.box = obstacle.shape == NavObstacleShape::Box;
    const Vec3 centre = transform.transformPoint(obstacle.center);
    if (shape.box) {
        const Vec3 right = transform.right();
        shape.centre = centre;
        shape.halfExtents = scale(obstacle.size, absScale) * 0.5f;
        // Only the turn about the up axis is kept: a right vector of (1, 0, 0) gives 0, and (0, 0,
        // -1) gives a quarter turn. Tilt is dropped.
        shape.yaw = std::atan2(-right.z, right.x);
    } else {
        // The wider horizontal scale is taken, so the circle is not too small on either axis:
        // radius 0.5 at scale (2, 1, 3) becomes 1.5.
        shape.radius = obstacle.radius * std::max(absScale.x, absScale.z);
        shape.height = obstacle.height * absScale.y;
        // This shape is placed by its foot, not its middle: height 2 with the middle at y 1 puts
        // the centre at y 0.
        shape.centre = centre - Vec3{0.0f, shape.height * 0.5f, 0.0f};
    }
    return shape;
}

// Compares sizes exactly and leaves out centre and yaw, which syncObstacle compares with
// thresholds.
bool sameShape(const CarveShape& a, const CarveShape& b) {
    return a.box == b.box && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height;
}

bool finiteShape(const CarveShape& s) {
    return isFinite(s.centre) && isFinite(s.halfExtents) && std::isfinite(s.yaw) && std::isfinite(s.radius) &&
           std::isfinite(s.height);
}

}  // namespace

NavWorld::NavWorld() {
    std::fill(std::begin(costs_), std::end(costs_), 1.0f);
    costs_[kNavJump] = 2.0f;
}

float NavWorld::areaCost(int area) const { return area >= 0 && area < kAreaSlots ? costs_[area] : 1.0f; }

void NavWorld::setAreaCost(int area, float cost) {
    // Detour guides its search by plain distance to the goal, so a cost below 1 could make that
    // estimate too high and the path found not the cheapest. A refused value leaves the old cost
    // in place.
    if (area < 0 || area >= kAreaSlots || !std::isfinite(cost) || cost < 1.0f) {
        log().error("setAreaCost: an area within 0-15 and a finite cost of at least 1 are needed");
        return;
    }
    costs_[area] = cost;
}

// Returns null when the scene has no mesh. While sync is held, the mesh is returned as it stands
// and the flags stay set, so the work is done by the first call after the hold.
NavMeshRuntime* NavWorld::synced() {
    if (geometryDirty_ && !holdSync_) rebuild();
    if (!mesh_ || holdSync_) return mesh_.get();
    bool linksChanged = linksDirty_;
    // linkChanged stands first in the expression so that it runs for each record; the other way
    // round, the first change would keep later records from being updated.
    for (const auto& record : links_) linksChanged = linkChanged(*record) || linksChanged;
    // Drained after the loop, because linkChanged may just have queued an end it began to watch.
    movedLinkEnds_.drain([&linksChanged](PoseWatch&) { linksChanged = true; });
    if (linksChanged) syncLinks();
    const uint64_t frame = time().frameCount();
    const bool fullLook = frame != lookedAtFrame_;
    lookedAtFrame_ = frame;
    // A changed field such as carve or size queues nothing, so the first call of a frame looks at
    // each obstacle. Later calls in that frame look only at those that moved.
    if (fullLook) {
        for (const auto& record : obstacles_) syncObstacle(*record);
        movedObstacles_.drain([](PoseWatch&) {});
    } else {
        // The cast holds because only ObstacleRecords are set to watch through movedObstacles_.
        movedObstacles_.drain([this](PoseWatch& watch) { syncObstacle(static_cast<ObstacleRecord&>(watch)); });
    }
    mesh_->flush();
    // Read after the flush. The version moves on when tiles really changed, not for each obstacle
    // looked at.
    if (mesh_->tileChanges() != seenTileChanges_) {
        seenTileChanges_ = mesh_->tileChanges();
        ++version_;
    }
    return mesh_.get();
}

// Tries the cheapest source first: memory, then file, then a new bake. Null comes with whyNoMesh_
// set when the level was refused, and without it when the bake found nothing to walk on.
std::shared_ptr<const BakedTiles> NavWorld::bakeOrReuse(const NavGeometry& geometry, const BakeConfig& config,
                                                         const NavSettings* settings) {
    if (geometry.empty()) {
        whyNoMesh_ = "the scene has no navigation-static geometry";
        return nullptr;
    }
    if (std::string refusal = refusalOf(geometry, config, settings); !refusal.empty()) {
        whyNoMesh_ = std::move(refusal);
        log().error("navigation: " + whyNoMesh_ + "; the scene runs without a navigation mesh");
        return nullptr;
    }
    const uint64_t key = geometry.hash(config);
    const auto cached = cache_.find(key);
    // The entry may hold null: a level that baked to nothing is remembered too and not baked
    // again.
    if (cached != cache_.end()) return cached->second;
    const std::filesystem::path folder = BakeFile::folder();
    std::shared_ptr<const BakedTiles> baked = BakeFile::read(folder, key);
    if (!baked) {
        baked = bakeTiles(geometry, config);
        ++bakeCount_;
        if (baked) {
            // Counts the whole grid, with tiles that came out empty: 4 by 3 tiles add 12.
            tilesBaked_ += baked->tilesX * baked->tilesZ;
            if (std::string failure = BakeFile::write(folder, key, *baked); !failure.empty()) {
                log().warning("navigation: the bake is not kept for the next run: " + failure);
            }
        }
    }
    // The whole cache is dropped before a ninth bake goes in. Bakes still shared elsewhere live on
    // through their pointers.
    if (cache_.size() >= kCachedBakes) cache_.clear();
    cache_[key] = baked;
    return baked;
}

void NavWorld::rebuild() {
    // Cleared before the work, so a level that cannot be baked is tried once per change and not at
    // each query.
    geometryDirty_ = false;
    ++version_;
    const NavSettings* settings = sceneSettings();
    if (settings) {
        // Areas past the end of the list keep the cost they had, and so does an area whose listed
        // cost is refused.
        for (size_t area = 0; area < settings->areaCosts.size() && area < kAreaSlots; ++area) {
            setAreaCost(static_cast<int>(area), settings->areaCosts[area]);
        }
    }
    const BakeConfig config = configOf(settings);
    const NavGeometry geometry = gatherStaticGeometry();
    // Tiles can be swapped only under the same config, since cell and tile sizes shape the grid.
    if (mesh_ && mesh_->baked().config == config && rebakeInPlace(geometry)) return;
    mesh_.reset();
    seenTileChanges_ = 0;
    // The old refs belonged to the mesh just dropped and mean nothing to the next one.
    forgetObstacles();
    whyNoMesh_.clear();
    std::shared_ptr<const BakedTiles> baked = bakeOrReuse(geometry, config, settings);
    if (!baked) {
        if (whyNoMesh_.empty()) whyNoMesh_ = "nothing in the level's static geometry is walkable for the agent";
        return;
    }
    linksNow_.clear();
    currentLinks(linksNow_);
    mesh_ = std::make_unique<NavMeshRuntime>(std::move(baked), linksNow_);
    if (!mesh_->ready()) {
        whyNoMesh_ = mesh_->failure();
        log().error("navigation: scene \"" + scenes().active().name() + "\": " + whyNoMesh_ +
                    "; the scene runs without a navigation mesh");
        mesh_.reset();
    }
}

// A static object switched on or off changes the triangles of the tiles it lies in, and only
// those are voxelised and built again; obstacles over them carve them once more.
bool NavWorld::rebakeInPlace(const NavGeometry& geometry) {
    std::vector<int> changed;
    std::shared_ptr<const BakedTiles> baked = rebakeChangedTiles(geometry, mesh_->baked(), changed);
    // Null here means the geometry left the old grid or nothing walkable remains; the live mesh is
    // still untouched, and rebuild goes on to a whole bake.
    if (!baked) return false;
    tilesBaked_ += static_cast<int>(changed.size());
    // No tile differs, so the mesh and the obstacles carved into it stay as they are.
    if (changed.empty()) return true;
    mesh_->replaceTiles(std::move(baked), changed);
    // Must come before forgetObstacles, which zeroes the refs needed for the removal.
    for (const auto& record : obstacles_) mesh_->removeObstacle(record->ref);
    forgetObstacles();
    return true;
}

// They are added again at the next query, which looks at everything.
void NavWorld::forgetObstacles() {
    for (const auto& record : obstacles_) {
        record->ref = 0;
        record->refused = false;
    }
    // No frame count equals this, so synced() takes a full look even in a frame it has already
    // looked at.
    lookedAtFrame_ = UINT64_MAX;
}

// Watching a new end queues it, which counts as a change.
bool NavWorld::linkChanged(LinkRecord& record) {
    const NavLink& link = *record.link;
    Transform* ends[2] = {nullptr, nullptr};
    link.endTransforms(ends[0], ends[1]);
    for (int i = 0; i < 2; ++i) {
        PoseWatch& watch = i == 0 ? record.start : record.end;
        if (ends[i] == watch.transform()) continue;
        if (ends[i]) {
            watch.watch(*ends[i], movedLinkEnds_);
        } else {
            // An end that is gone queues nothing, so the change is reported here. The fields are
            // then compared at the next call.
            watch.stop();
            return true;
        }
    }
    // Compared by bits, because a NaN radius is unequal to itself and would count as a change at
    // each query.
    const bool same = std::bit_cast<uint32_t>(link.radius) == std::bit_cast<uint32_t>(record.radius) &&
                      link.area == record.area && link.bidirectional == record.bidirectional;
    record.radius = link.radius;
    record.area = link.area;
    record.bidirectional = link.bidirectional;
    return !same;
}

void NavWorld::currentLinks(std::vector<MeshLink>& links) const {
    for (const auto& record : links_) {
        MeshLink link;
        // A link without two finite ends is left out until a later look finds them.
        if (!record->link->endpoints(link.start, link.end) || !isFinite(link.start) || !isFinite(link.end)) continue;
        // A radius of 0.01 becomes 0.05, and a non-finite one becomes 1.
        link.radius = std::isfinite(record->link->radius) ? std::max(record->link->radius, 0.05f) : 1.0f;
        link.area = record->link->area;
        link.bidirectional = record->link->bidirectional;
        link.id = record->id;
        links.push_back(link);
    }
}

void NavWorld::syncLinks() {
    linksDirty_ = false;
    linksNow_.clear();
    currentLinks(linksNow_);
    // A change may cancel out, as when an end moves and returns between queries; the mesh is then
    // left alone.
    if (linksNow_ != mesh_->links()) mesh_->setLinks(linksNow_);
}

void NavWorld::syncObstacle(ObstacleRecord& record) {
    const NavObstacle& obstacle = *record.obstacle;
    if (!obstacle.carve) {
        mesh_->removeObstacle(record.ref);
        record.ref = 0;
        return;
    }
    const CarveShape shape = carveShapeOf(obstacle);
    // A non-finite pose leaves the last carving where it is.
    if (!finiteShape(shape)) return;
    // Measured from the place last applied, not from the last look, so slow drift adds up: with a
    // threshold of 0.1 and steps of 0.04, the third step, at 0.12, carves again.
    const bool moved = distance(shape.centre, record.applied.centre) > obstacle.moveThreshold ||
                       std::fabs(shape.yaw - record.applied.yaw) > kTurnThreshold || !sameShape(shape, record.applied);
    // An obstacle the mesh refused waits until it moves, so a full mesh is not asked again at each
    // look.
    if ((record.ref != 0 || record.refused) && !moved) return;
    mesh_->removeObstacle(record.ref);
    record.ref = mesh_->addObstacle(shape);
    record.refused = record.ref == 0;
    // Stored after a refusal too, since the next try is measured from here.
    record.applied = shape;
}

void NavWorld::addAgent(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavWorld::removeAgent(NavAgent& agent) { std::erase(agents_, &agent); }

// Ids count up and are not reused. The ends get their watches at the first linkChanged.
void NavWorld::addLink(NavLink& link) {
    auto record = std::make_unique<LinkRecord>();
    record->link = &link;
    record->id = nextLinkId_++;
    links_.push_back(std::move(record));
    linksDirty_ = true;
}

void NavWorld::removeLink(NavLink& link) {
    std::erase_if(links_, [&link](const auto& r) { return r->link == &link; });
    // With its record gone, nothing else would report the removal.
    linksDirty_ = true;
}

void NavWorld::addObstacle(NavObstacle& obstacle) {
    // Held by pointer, so the watch keeps its address while obstacles_ grows.
    auto record = std::make_unique<ObstacleRecord>();
    record->obstacle = &obstacle;
    record->watch(obstacle.transform(), movedObstacles_);
    obstacles_.push_back(std::move(record));
}

void NavWorld::removeObstacle(NavObstacle& obstacle) {
    // The carving is taken out first, while the record still holds its ref.
    for (const auto& record : obstacles_) {
        if (record->obstacle == &obstacle && mesh_) mesh_->removeObstacle(record->ref);
    }
    std::erase_if(obstacles_, [&obstacle](const auto& r) { return r->obstacle == &obstacle; });
}

}  // namespace engine::nav
