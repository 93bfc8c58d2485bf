/*
 * Turns static triangles into Detour tile cache layers, one square tile of a grid at a time. The
 * constructor of TileBakery settles the voxel settings and the grid, then sorts the triangles into
 * tiles and hashes what each tile is made of; bake() afterwards runs single tiles through Recast.
 * bakeTiles does this for a whole new grid, while rebakeChangedTiles keeps the previous grid and
 * bakes only tiles whose hash differs, sharing the layers of the others. A null tile has no
 * layers, and a null result means no tile has any or the geometry did not suit.
 */
#include "engine/nav/internal/TileBaker.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/internal/BakeLimits.h"
#include "engine/nav/internal/PassThroughCompressor.h"

namespace engine::nav {

namespace {

constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxObstacles = 256;

// One deleter with an overload for each Recast type, so the early returns in bakeTile free
// whatever was allocated by then.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

// Rounds up: 5 gives 8, 8 stays 8, and 0 gives 1. The value must not exceed 2^31, or the shift
// runs out of bits.
unsigned nextPowerOfTwo(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 8 and 9 both give 3, and 0 gives 0.
int log2Of(unsigned v) {
    int bits = 0;
    while ((1u << (bits + 1)) <= v) ++bits;
    return bits;
}

rcConfig voxelConfig(const BakeConfig& config) {
    rcConfig c{};
    c.cs = config.cellSize;
    c.ch = config.cellHeight;
    c.walkableSlopeAngle = config.maxSlope;
    // Height and radius round up and climb rounds down, so the agent in voxels is not smaller or
    // more able than asked. With cells of 0.25, a climb of 0.4 gives 1 and a radius of 0.4 gives
    // 2.
    c.walkableHeight = static_cast<int>(std::ceil(config.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(config.maxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(config.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = config.tileSize;
    // The border lets erosion by the agent's radius see past the tile's edge; without it the edge
    // would be eroded like a wall and neighbouring tiles would not meet. A radius of 2 cells gives
    // a border of 5, and a tile of 48 cells is then voxelised at 58.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    return c;
}

// Layer areas: 0 is nothing to walk on, so a mesh area a is stored as a + 1.
std::vector<unsigned char> triangleAreas(const NavGeometry& geometry, float maxSlope) {
    // The least upward part of a unit normal that still counts as walkable: 45 degrees gives about
    // 0.707.
    const float minUp = std::cos(maxSlope / 180.0f * static_cast<float>(M_PI));
    // Triangles left at the null area are still rasterised later, so they block even though they
    // cannot be walked on.
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        const int area = geometry.areas[static_cast<size_t>(t)];
        if (area == 1 || area < 0 || area >= 15) continue;  // not walkable, or no mesh area
        const int* tri = &geometry.triangles[static_cast<size_t>(t) * 3];
        float normal[3];
        float e0[3], e1[3];
        const float* v0 = &geometry.vertices[static_cast<size_t>(tri[0]) * 3];
        dtVsub(e0, &geometry.vertices[static_cast<size_t>(tri[1]) * 3], v0);
        dtVsub(e1, &geometry.vertices[static_cast<size_t>(tri[2]) * 3], v0);
        dtVcross(normal, e0, e1);
        const float len = dtVlen(normal);
        // The sign of the normal counts, so a face wound to look down is not walkable however flat
        // it is. A triangle without area has length 0 and is skipped before the division.
        if (len > 0.0f && normal[1] / len > minUp) areas[static_cast<size_t>(t)] = static_cast<unsigned char>(area + 1);
    }
    return areas;
}

// Continues the hash h byte by byte, so calls can be chained and order matters. Floats go in by
// their bits: 0.0 and -0.0 hash differently.
uint64_t mixed(uint64_t h, const void* bytes, size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Bakes tiles of one grid. Each triangle is sorted into the tiles whose bordered boxes its
// footprint meets; what a tile is made of gives its hash, so a later bake can tell which tiles
// changed.
class TileBakery {
public:
    // On the grid around the geometry, or on the one given.
    TileBakery(const NavGeometry& geometry, const BakeConfig& config, BakedTiles& out, const BakedTiles* grid = nullptr)
        : geometry_(geometry), cfg_(voxelConfig(config)), out_(out), areas_(triangleAreas(geometry, config.maxSlope)) {
        out_.config = config;
        // With a given grid the old bounds are kept, so a tile index means the same place in both
        // bakes and the hashes can be compared.
        if (grid) {
            dtVcopy(bmin_, grid->gridMin);
            dtVcopy(bmax_, grid->gridMax);
        } else {
            rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), bmin_, bmax_);
        }
        out_.tilesX = config.tilesAlong(bmax_[0] - bmin_[0]);
        out_.tilesZ = config.tilesAlong(bmax_[2] - bmin_[2]);
        dtVcopy(out_.gridMin, bmin_);
        dtVcopy(out_.gridMax, bmax_);
        // Comes after the tile counts and the config are set in out_, as both calls read them.
        fillParams();
        sortIntoTiles();
    }

    int tileCount() const { return out_.tilesX * out_.tilesZ; }
    void bake(int tile) {
        // Tiles are numbered row by row along x: with 4 tiles in x, tile 6 is tx 2, tz 1.
        out_.tiles[static_cast<size_t>(tile)] = bakeTile(tile % out_.tilesX, tile / out_.tilesX, tileTriangles_[static_cast<size_t>(tile)]);
    }

private:
    void fillParams() {
        dtTileCacheParams& p = out_.cacheParams;
        dtVcopy(p.orig, bmin_);
        p.cs = cfg_.cs;
        p.ch = cfg_.ch;
        p.width = cfg_.tileSize;
        p.height = cfg_.tileSize;
        // These three are in world units, unlike the cell counts of the same names in cfg_.
        p.walkableHeight = out_.config.agentHeight;
        p.walkableRadius = out_.config.agentRadius;
        p.walkableClimb = out_.config.maxClimb;
        p.maxSimplificationError = cfg_.maxSimplificationError;
        // The tile count is within BakeLimits::kMaxTiles, so this is at most 2^14 and leaves 8 bits of polygons.
        p.maxTiles = out_.tilesX * out_.tilesZ * BakeLimits::kLayersPerTile;
        p.maxObstacles = kMaxObstacles;

        // Tile and polygon share the bits of one reference, so more tiles leave fewer polygons per
        // tile. A maxTiles of 100 rounds up to 128 and takes 7 bits; the rest of kPolygonIdBits
        // goes to polygons.
        const int tileBits = log2Of(nextPowerOfTwo(static_cast<unsigned>(p.maxTiles)));
        dtNavMeshParams& m = out_.meshParams;
        dtVcopy(m.orig, bmin_);
        m.tileWidth = static_cast<float>(cfg_.tileSize) * cfg_.cs;
        m.tileHeight = m.tileWidth;
        m.maxTiles = 1 << tileBits;
        m.maxPolys = 1 << (BakeLimits::kPolygonIdBits - tileBits);
        p.maxTiles = std::min(p.maxTiles, m.maxTiles);
    }

    // The tile's box in the voxel settings, with its border.
    rcConfig tileConfig(int tx, int tz) const {
        rcConfig c = cfg_;
        const float tileWidth = static_cast<float>(c.tileSize) * c.cs;
        const float border = static_cast<float>(c.borderSize) * c.cs;
        dtVcopy(c.bmin, bmin_);
        // Only x and z are narrowed to the tile; the vertical range stays that of the whole grid.
        dtVcopy(c.bmax, bmax_);
        // With 48 cells of 0.25 and a border of 5 cells, a tile is 12 wide and the border 1.25, so
        // tile 1 reaches from 10.75 to 25.25 from the origin.
        c.bmin[0] = bmin_[0] + static_cast<float>(tx) * tileWidth - border;
        c.bmin[2] = bmin_[2] + static_cast<float>(tz) * tileWidth - border;
        c.bmax[0] = bmin_[0] + static_cast<float>(tx + 1) * tileWidth + border;
        c.bmax[2] = bmin_[2] + static_cast<float>(tz + 1) * tileWidth + border;
        return c;
    }

    // Each triangle into every tile whose bordered box its footprint meets, in triangle order.
    void sortIntoTiles() {
        const size_t tiles = static_cast<size_t>(tileCount());
        tileTriangles_.assign(tiles, {});
        out_.tiles.assign(tiles, nullptr);
        // Each tile starts from the same value, so one without triangles in both bakes counts as
        // unchanged.
        out_.tileHashes.assign(tiles, 14695981039346656037ull);
        const float tileWidth = static_cast<float>(cfg_.tileSize) * cfg_.cs;
        const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
        for (int t = 0; t < geometry_.triangleCount(); ++t) {
            float tlo[3], thi[3];
            const int* tri = &geometry_.triangles[static_cast<size_t>(t) * 3];
            dtVcopy(tlo, &geometry_.vertices[static_cast<size_t>(tri[0]) * 3]);
            dtVcopy(thi, tlo);
            for (int k = 1; k < 3; ++k) {
                const float* v = &geometry_.vertices[static_cast<size_t>(tri[k]) * 3];
                dtVmin(tlo, v);
                dtVmax(thi, v);
            }
            // A tile or so either way of the estimate, then the exact test of each.
            const auto first = [&](float lo, float origin) {
                return static_cast<int>(std::floor((lo - origin - border) / tileWidth)) - 1;
            };
            // With tiles 12 wide and a border of 1.25, a triangle ending at 11 gives floor(12.25 /
            // 12) + 1 = 2. The exact test then drops tile 2, whose box begins at 22.75, and keeps
            // tile 1, which begins at 10.75.
            const auto last = [&](float hi, float origin) {
                return static_cast<int>(std::floor((hi - origin + border) / tileWidth)) + 1;
            };
            const int tx0 = std::max(0, first(tlo[0], bmin_[0])), tx1 = std::min(out_.tilesX - 1, last(thi[0], bmin_[0]));
            const int tz0 = std::max(0, first(tlo[2], bmin_[2])), tz1 = std::min(out_.tilesZ - 1, last(thi[2], bmin_[2]));
            for (int tz = tz0; tz <= tz1; ++tz) {
                for (int tx = tx0; tx <= tx1; ++tx) {
                    const rcConfig c = tileConfig(tx, tz);
                    // The comparisons are strict, so a triangle that just touches the box belongs
                    // to the tile.
                    if (thi[0] < c.bmin[0] || tlo[0] > c.bmax[0] || thi[2] < c.bmin[2] || tlo[2] > c.bmax[2]) continue;
                    const size_t tile = static_cast<size_t>(tz * out_.tilesX + tx);
                    tileTriangles_[tile].push_back(t);
                    uint64_t& h = out_.tileHashes[tile];
                    // Positions are hashed rather than indices, so vertices renumbered by a change
                    // elsewhere do not mark this tile as changed.
                    for (int k = 0; k < 3; ++k) h = mixed(h, &geometry_.vertices[static_cast<size_t>(tri[k]) * 3], 3 * sizeof(float));
                    // The area after the slope test goes in too, so a new area on the same
                    // triangle bakes the tile again.
                    h = mixed(h, &areas_[static_cast<size_t>(t)], 1);
                }
            }
        }
    }

    std::shared_ptr<const BakedTiles::Layers> bakeTile(int tx, int tz, const std::vector<int>& triangles) {
        if (triangles.empty()) return nullptr;
        const rcConfig c = tileConfig(tx, tz);
        // These two lists are shared by all tiles to keep their storage, so a bakery can bake only
        // one tile at a time.
        tris_.clear();
        triAreas_.clear();
        for (const int t : triangles) {
            const int* tri = &geometry_.triangles[static_cast<size_t>(t) * 3];
            tris_.insert(tris_.end(), tri, tri + 3);
            triAreas_.push_back(areas_[static_cast<size_t>(t)]);
        }

        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx_, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
        // The indices point into the full vertex array, so only the triangle list is cut down to
        // the tile.
        rcRasterizeTriangles(&ctx_, geometry_.vertices.data(), geometry_.vertexCount(), tris_.data(), triAreas_.data(),
                             static_cast<int>(triAreas_.size()), *solid, c.walkableClimb);
        // The order matters: the first filter makes low steps walkable, and the next two then
        // unmark ledges and places without headroom.
        rcFilterLowHangingWalkableObstacles(&ctx_, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx_, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx_, c.walkableHeight, *solid);

        Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&ctx_, c.walkableHeight, c.walkableClimb, *solid, *compact)) return nullptr;
        // The compact field holds all that the later steps use, so the larger one is freed before
        // more is allocated.
        solid.reset();
        // Draws the walkable area in by the agent's radius, so that paths can treat the agent as a
        // point.
        if (!rcErodeWalkableArea(&ctx_, c.walkableRadius, *compact)) return nullptr;

        Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        // The border is passed so that the layers cover only the tile itself.
        if (!layers || !rcBuildHeightfieldLayers(&ctx_, *compact, c.borderSize, c.walkableHeight, *layers)) return nullptr;
        auto stored = std::make_shared<BakedTiles::Layers>();
        // Layers past the limit are dropped. The index becomes the layer number that tells apart
        // floors at the same tx and tz.
        for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) storeLayer(layers->layers[i], tx, tz, i, *stored);
        // Null rather than an empty list, as BakedTiles::empty() looks only at the pointers.
        if (stored->empty()) return nullptr;
        return stored;
    }

    void storeLayer(const rcHeightfieldLayer& layer, int tx, int tz, int index, BakedTiles::Layers& into) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The header's y is the grid's z; miny and maxy below follow the same rule.
        header.ty = tz;
        header.tlayer = index;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps sides and bounds in single bytes, so a layer may be at most 255 cells
        // along a side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
            // A layer that cannot be built is left out, and the tile's other layers are kept.
            return;
        }
        into.emplace_back(data, data + size);
        // Detour allocated the buffer, so it goes back through dtFree once its bytes are copied.
        dtFree(data);
    }

    // Held by reference, as is out_, so both must outlive the bakery.
    const NavGeometry& geometry_;
    rcConfig cfg_;
    BakedTiles& out_;
    std::vector<unsigned char> areas_;
    std::vector<std::vector<int>> tileTriangles_;
    std::vector<int> tris_;
    std::vector<unsigned char> triAreas_;
    float bmin_[3] = {};
    float bmax_[3] = {};
    rcContext ctx_{false};
    PassThroughCompressor compressor_;
};

// Height is checked as well, because tile boxes take their vertical range from the grid and
// anything above or below it would be cut off.
bool insideGrid(const NavGeometry& geometry, const BakedTiles& grid) {
    float lo[3], hi[3];
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), lo, hi);
    for (int i = 0; i < 3; ++i) {
        if (lo[i] < grid.gridMin[i] || hi[i] > grid.gridMax[i]) return false;
    }
    return true;
}

}  // namespace

bool BakedTiles::empty() const {
    return std::none_of(tiles.begin(), tiles.end(), [](const auto& t) { return t != nullptr; });
}

std::shared_ptr<const BakedTiles> bakeTiles(const NavGeometry& geometry, const BakeConfig& config) {
    if (geometry.empty()) return nullptr;
    auto baked = std::make_shared<BakedTiles>();
    TileBakery bakery(geometry, config, *baked);
    for (int tile = 0; tile < bakery.tileCount(); ++tile) bakery.bake(tile);
    if (baked->empty()) return nullptr;
    return baked;
}

std::shared_ptr<const BakedTiles> rebakeChangedTiles(const NavGeometry& geometry, const BakedTiles& previous,
                                                      std::vector<int>& changed) {
    changed.clear();
    if (geometry.empty() || !insideGrid(geometry, previous)) return nullptr;
    auto baked = std::make_shared<BakedTiles>();
    // Previous config and grid give the same tile count, so the two hash lists line up index by
    // index.
    TileBakery bakery(geometry, previous.config, *baked, &previous);
    for (int tile = 0; tile < bakery.tileCount(); ++tile) {
        const size_t t = static_cast<size_t>(tile);
        if (baked->tileHashes[t] == previous.tileHashes[t]) {
            // The layers are shared, not copied, and a tile that was null stays null.
            baked->tiles[t] = previous.tiles[t];
        } else {
            // A tile that lost its last triangle is listed too: its hash differs and it bakes to
            // null, which tells the caller to replace it.
            changed.push_back(tile);
            bakery.bake(tile);
        }
    }
    if (baked->empty()) return nullptr;
    return baked;
}

}  // namespace engine::nav
