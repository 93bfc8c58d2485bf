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

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

unsigned nextPowerOfTwo(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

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
    c.walkableHeight = static_cast<int>(std::ceil(config.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(config.maxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(config.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = config.tileSize;
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    return c;
}

// Layer areas: 0 is nothing to walk on, so a mesh area a is stored as a + 1.
std::vector<unsigned char> triangleAreas(const NavGeometry& geometry, float maxSlope) {
    const float minUp = std::cos(maxSlope / 180.0f * static_cast<float>(M_PI));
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
        if (len > 0.0f && normal[1] / len > minUp) areas[static_cast<size_t>(t)] = static_cast<unsigned char>(area + 1);
    }
    return areas;
}

class TileBakery {
public:
    TileBakery(const NavGeometry& geometry, const BakeConfig& config, BakedTiles& out)
        : geometry_(geometry), cfg_(voxelConfig(config)), out_(out), areas_(triangleAreas(geometry, config.maxSlope)) {
        rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), bmin_, bmax_);
    }

    void bakeAll() {
        out_.tilesX = out_.config.tilesAlong(bmax_[0] - bmin_[0]);
        out_.tilesZ = out_.config.tilesAlong(bmax_[2] - bmin_[2]);
        fillParams();
        sortTrianglesIntoTiles();
        for (int tz = 0; tz < out_.tilesZ; ++tz) {
            for (int tx = 0; tx < out_.tilesX; ++tx) bakeTile(tx, tz);
        }
    }

private:
    void fillParams() {
        dtTileCacheParams& p = out_.cacheParams;
        dtVcopy(p.orig, bmin_);
        p.cs = cfg_.cs;
        p.ch = cfg_.ch;
        p.width = cfg_.tileSize;
        p.height = cfg_.tileSize;
        p.walkableHeight = out_.config.agentHeight;
        p.walkableRadius = out_.config.agentRadius;
        p.walkableClimb = out_.config.maxClimb;
        p.maxSimplificationError = cfg_.maxSimplificationError;
        // The tile count is within BakeLimits::kMaxTiles, so this is at most 2^14 and leaves 8 bits of polygons.
        p.maxTiles = out_.tilesX * out_.tilesZ * BakeLimits::kLayersPerTile;
        p.maxObstacles = kMaxObstacles;

        const int tileBits = log2Of(nextPowerOfTwo(static_cast<unsigned>(p.maxTiles)));
        dtNavMeshParams& m = out_.meshParams;
        dtVcopy(m.orig, bmin_);
        m.tileWidth = static_cast<float>(cfg_.tileSize) * cfg_.cs;
        m.tileHeight = m.tileWidth;
        m.maxTiles = 1 << tileBits;
        m.maxPolys = 1 << (BakeLimits::kPolygonIdBits - tileBits);
        p.maxTiles = std::min(p.maxTiles, m.maxTiles);
    }

    void triangleBounds(int t, float* lo, float* hi) const {
        const int* tri = &geometry_.triangles[static_cast<size_t>(t) * 3];
        dtVcopy(lo, &geometry_.vertices[static_cast<size_t>(tri[0]) * 3]);
        dtVcopy(hi, lo);
        for (int k = 1; k < 3; ++k) {
            const float* v = &geometry_.vertices[static_cast<size_t>(tri[k]) * 3];
            dtVmin(lo, v);
            dtVmax(hi, v);
        }
    }

    // Files each triangle under the tiles (with their borders) its footprint may meet, so that a tile looks
    // only at its own triangles: the bake grows with the triangles and tiles, not with their product.
    void sortTrianglesIntoTiles() {
        tileTriangles_.assign(static_cast<size_t>(out_.tilesX) * static_cast<size_t>(out_.tilesZ), {});
        const float tileWidth = static_cast<float>(cfg_.tileSize) * cfg_.cs;
        const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
        const auto firstTile = [&](float low, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((low - origin - border) / tileWidth)) - 1, 0, count - 1);
        };
        const auto lastTile = [&](float high, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((high - origin + border) / tileWidth)) + 1, 0, count - 1);
        };
        for (int t = 0; t < geometry_.triangleCount(); ++t) {
            float lo[3], hi[3];
            triangleBounds(t, lo, hi);
            for (int tz = firstTile(lo[2], bmin_[2], out_.tilesZ); tz <= lastTile(hi[2], bmin_[2], out_.tilesZ); ++tz) {
                for (int tx = firstTile(lo[0], bmin_[0], out_.tilesX); tx <= lastTile(hi[0], bmin_[0], out_.tilesX);
                     ++tx) {
                    tileTriangles_[static_cast<size_t>(tz * out_.tilesX + tx)].push_back(t);
                }
            }
        }
    }

    // The tile's triangles whose footprint meets the box, as indexes.
    void selectTriangles(int tx, int tz, const float* lo, const float* hi) {
        tris_.clear();
        triAreas_.clear();
        for (int t : tileTriangles_[static_cast<size_t>(tz * out_.tilesX + tx)]) {
            float tlo[3], thi[3];
            triangleBounds(t, tlo, thi);
            if (thi[0] < lo[0] || tlo[0] > hi[0] || thi[2] < lo[2] || tlo[2] > hi[2]) continue;
            const int* tri = &geometry_.triangles[static_cast<size_t>(t) * 3];
            tris_.insert(tris_.end(), tri, tri + 3);
            triAreas_.push_back(areas_[static_cast<size_t>(t)]);
        }
    }

    void bakeTile(int tx, int tz) {
        rcConfig c = cfg_;
        const float tileWidth = static_cast<float>(c.tileSize) * c.cs;
        const float border = static_cast<float>(c.borderSize) * c.cs;
        dtVcopy(c.bmin, bmin_);
        dtVcopy(c.bmax, bmax_);
        c.bmin[0] = bmin_[0] + static_cast<float>(tx) * tileWidth - border;
        c.bmin[2] = bmin_[2] + static_cast<float>(tz) * tileWidth - border;
        c.bmax[0] = bmin_[0] + static_cast<float>(tx + 1) * tileWidth + border;
        c.bmax[2] = bmin_[2] + static_cast<float>(tz + 1) * tileWidth + border;
        selectTriangles(tx, tz, c.bmin, c.bmax);
        if (tris_.empty()) return;

        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx_, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return;
        rcRasterizeTriangles(&ctx_, geometry_.vertices.data(), geometry_.vertexCount(), tris_.data(), triAreas_.data(),
                             static_cast<int>(triAreas_.size()), *solid, c.walkableClimb);
        rcFilterLowHangingWalkableObstacles(&ctx_, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx_, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx_, c.walkableHeight, *solid);

        Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&ctx_, c.walkableHeight, c.walkableClimb, *solid, *compact)) return;
        solid.reset();
        if (!rcErodeWalkableArea(&ctx_, c.walkableRadius, *compact)) return;

        Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        if (!layers || !rcBuildHeightfieldLayers(&ctx_, *compact, c.borderSize, c.walkableHeight, *layers)) return;
        for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) storeLayer(layers->layers[i], tx, tz, i);
    }

    void storeLayer(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = index;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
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
            return;
        }
        out_.layers.emplace_back(data, data + size);
        dtFree(data);
    }

    const NavGeometry& geometry_;
    rcConfig cfg_;
    BakedTiles& out_;
    std::vector<unsigned char> areas_;
    std::vector<std::vector<int>> tileTriangles_;  // per tile, row by row
    std::vector<int> tris_;
    std::vector<unsigned char> triAreas_;
    float bmin_[3] = {};
    float bmax_[3] = {};
    rcContext ctx_{false};
    PassThroughCompressor compressor_;
};

}  // namespace

std::shared_ptr<const BakedTiles> bakeTiles(const NavGeometry& geometry, const BakeConfig& config) {
    if (geometry.empty()) return nullptr;
    auto baked = std::make_shared<BakedTiles>();
    baked->config = config;
    TileBakery(geometry, config, *baked).bakeAll();
    if (baked->layers.empty()) return nullptr;
    return baked;
}

}  // namespace engine::nav
