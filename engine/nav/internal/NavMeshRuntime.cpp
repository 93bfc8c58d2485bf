/*
 * Keeps a live Detour mesh in step with a bake, the current links and the carving obstacles. The
 * constructor copies the baked layers into the tile cache and has it build polygon tiles, during
 * which the cache calls process_ for areas, flags and links. Later changes go through
 * replaceTiles, setLinks and flush, which do nothing until ready_ is set and raise tileChanges_
 * once they have worked on the tiles. Adding or removing an obstacle just queues a request, which
 * flush carries out.
 */
#include "engine/nav/internal/NavMeshRuntime.h"

#include <recastnavigation/DetourAlloc.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/nav/internal/NavVec.h"

namespace engine::nav {

namespace {

constexpr int kQueryNodes = 4096;
// Cap on the update calls of one flush, so that it ends even if the cache does not report being up
// to date.
constexpr int kMaxUpdateRounds = 256;

}  // namespace

// On an early return ready_ stays false, which makes the public calls that change the mesh do
// nothing, and failure_ keeps its default text unless a tile was too big.
NavMeshRuntime::NavMeshRuntime(std::shared_ptr<const BakedTiles> baked, const std::vector<MeshLink>& links)
    : baked_(std::move(baked)) {
    // Links and limit must be in place before the first buildNavMeshTilesAt, because process_ uses
    // both while a tile is built.
    process_.setLinks(links);
    process_.setPolygonLimit(baked_->meshParams.maxPolys);
    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!cache_ || !mesh_ || !query_) return;
    // The cache keeps these pointers to members, so they must stay at the same address as long as
    // it lives.
    if (dtStatusFailed(cache_->init(&baked_->cacheParams, &alloc_, &compressor_, &process_))) return;
    if (dtStatusFailed(mesh_->init(&baked_->meshParams))) return;
    int dropped = 0;
    for (int tile = 0; tile < static_cast<int>(baked_->tiles.size()); ++tile) dropped += addLayers(tile);
    if (dropped > 0) {
        log().warning("navigation: " + std::to_string(dropped) +
                      " mesh layers left out (the level is too large for its tile size)");
    }
    for (int tz = 0; tz < baked_->tilesZ; ++tz) {
        for (int tx = 0; tx < baked_->tilesX; ++tx) cache_->buildNavMeshTilesAt(tx, tz, mesh_);
    }
    // On the first build a tile that is too big has no old polygons to fall back on, so it fails
    // the whole mesh; later rebuilds just warn.
    if (const int needed = process_.takeOverfull(); needed > 0) {
        failure_ = "a tile needs " + std::to_string(needed) + " polygons, more than the " +
                   std::to_string(process_.polygonLimit()) + " the mesh's ids hold with " +
                   std::to_string(baked_->tilesX * baked_->tilesZ) + " tiles (a smaller tileSize gives a tile fewer polygons)";
        return;
    }
    ready_ = dtStatusSucceed(query_->init(mesh_, kQueryNodes));
}

// Tiles rebuilt later (around a link or an obstacle) that came out too big keep their old polygons.
void NavMeshRuntime::warnOfOverfullTiles() {
    // Taking the count also clears it, so the same rebuild is not reported twice.
    if (const int needed = process_.takeOverfull(); needed > 0) {
        log().warning("navigation: a tile rebuilt around a link or an obstacle needs " + std::to_string(needed) +
                      " polygons, more than " + std::to_string(process_.polygonLimit()) + "; it keeps its old ones");
    }
}

// Returns how many of them were left out.
int NavMeshRuntime::addLayers(int tile) {
    const std::shared_ptr<const BakedTiles::Layers>& layers = baked_->tiles[static_cast<size_t>(tile)];
    if (!layers) return 0;
    int dropped = 0;
    for (const std::vector<unsigned char>& layer : *layers) {
        const int size = static_cast<int>(layer.size());
        // With DT_COMPRESSEDTILE_FREE_DATA the cache takes the copy over and releases it with
        // dtFree, so it must come from dtAlloc. The bake's own blob may be shared and is left
        // alone. When addTile fails, the copy is still ours to free.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            ++dropped;
        }
    }
    return dropped;
}

void NavMeshRuntime::replaceTiles(std::shared_ptr<const BakedTiles> baked, const std::vector<int>& tiles) {
    if (!ready_) return;
    // addLayers reads baked_, so the new bake must be in place before the loop.
    baked_ = std::move(baked);
    constexpr int kMaxLayers = 64;
    for (const int tile : tiles) {
        // Undoes tz * tilesX + tx: with tilesX 10, tile 23 is tx 3, tz 2.
        const int tx = tile % baked_->tilesX;
        const int tz = tile / baked_->tilesX;
        dtCompressedTileRef compressed[kMaxLayers];
        const int stored = cache_->getTilesAt(tx, tz, compressed, kMaxLayers);
        for (int i = 0; i < stored; ++i) cache_->removeTile(compressed[i], nullptr, nullptr);
        // The polygon tiles are removed here too, because buildNavMeshTilesAt works from the
        // layers now in the cache: if the new bake has fewer layers here, the polygons of a
        // vanished layer would stay.
        const dtMeshTile* built[kMaxLayers];
        const int polygonTiles = static_cast<const dtNavMesh*>(mesh_)->getTilesAt(tx, tz, built, kMaxLayers);
        for (int i = 0; i < polygonTiles; ++i) mesh_->removeTile(mesh_->getTileRef(built[i]), nullptr, nullptr);
        if (addLayers(tile) > 0) log().warning("navigation: mesh layers left out (the level is too large for its tile size)");
        cache_->buildNavMeshTilesAt(tx, tz, mesh_);
    }
    warnOfOverfullTiles();
    ++tileChanges_;
}

// Also runs after a constructor that stopped early, as Detour's free functions accept null.
NavMeshRuntime::~NavMeshRuntime() {
    dtFreeNavMeshQuery(query_);
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
}

void NavMeshRuntime::rebuildTileAt(Vec3 point) {
    int tx = 0, tz = 0;
    mesh_->calcTileLoc(DtPoint(point), &tx, &tz);
    // A link may end outside the grid, where there is no tile to rebuild.
    if (tx < 0 || tz < 0 || tx >= baked_->tilesX || tz >= baked_->tilesZ) return;
    cache_->buildNavMeshTilesAt(tx, tz, mesh_);
    warnOfOverfullTiles();
}

void NavMeshRuntime::setLinks(const std::vector<MeshLink>& links) {
    if (!ready_) return;
    std::vector<Vec3> touched;
    // This refers to the list inside process_, so both comparisons must be done before
    // process_.setLinks replaces it. A link changed in one field counts as removed and added, so
    // the tiles at its old and new ends are rebuilt.
    const std::vector<MeshLink>& before = process_.links();
    for (const MeshLink& link : before) {
        if (std::find(links.begin(), links.end(), link) == links.end())
            touched.insert(touched.end(), {link.start, link.end});
    }
    for (const MeshLink& link : links) {
        if (std::find(before.begin(), before.end(), link) == before.end())
            touched.insert(touched.end(), {link.start, link.end});
    }
    process_.setLinks(links);
    std::set<std::pair<int, int>> done;
    for (Vec3 point : touched) {
        int tx = 0, tz = 0;
        mesh_->calcTileLoc(DtPoint(point), &tx, &tz);
        // Links that share a tile rebuild it once.
        if (done.insert({tx, tz}).second) rebuildTileAt(point);
    }
    ++tileChanges_;
}

dtObstacleRef NavMeshRuntime::addObstacle(const CarveShape& obstacle) {
    if (!ready_) return 0;
    // The footprint grows by the agent's radius, so that an agent whose centre stays on the mesh
    // does not overlap the obstacle: a cylinder of radius 0.5 and an agent of 0.4 carve 0.9. The
    // height is not grown.
    const float grow = config().agentRadius;
    dtObstacleRef ref = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dtStatus status = 0;
        if (obstacle.box) {
            const Vec3 half = obstacle.halfExtents + Vec3{grow, 0.0f, grow};
            status = cache_->addBoxObstacle(DtPoint(obstacle.centre), DtPoint(half), obstacle.yaw, &ref);
        } else {
            status = cache_->addObstacle(DtPoint(obstacle.centre), obstacle.radius + grow, obstacle.height, &ref);
        }
        if (dtStatusSucceed(status)) {
            obstaclesPending_ = true;
            return ref;
        }
        // Just a full queue is worth a second try, since flush works the queue off; another error
        // ends the loop.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
        flush();  // the request queue is full
    }
    log().warning("navigation: an obstacle could not be added (too many obstacles)");
    return 0;
}

void NavMeshRuntime::removeObstacle(dtObstacleRef ref) {
    // 0 is what addObstacle returns on failure, so a caller may pass it on as it is.
    if (!ready_ || ref == 0) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const dtStatus status = cache_->removeObstacle(ref);
        if (dtStatusSucceed(status)) {
            obstaclesPending_ = true;
            return;
        }
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return;
        flush();
    }
}

void NavMeshRuntime::flush() {
    if (!ready_ || !obstaclesPending_) return;
    bool upToDate = false;
    // One update call rebuilds at most one tile, so it is repeated until the cache reports that
    // nothing is left.
    for (int round = 0; round < kMaxUpdateRounds && !upToDate; ++round) cache_->update(0.0f, mesh_, &upToDate);
    warnOfOverfullTiles();
    obstaclesPending_ = false;
    ++tileChanges_;
}

}  // namespace engine::nav
