/*
 * Decides whether settings and level geometry are within what a bake accepts, and answers with the
 * first reason against it, or an empty string when there is none. settingsRefusal holds each
 * setting against its own range. levelRefusal measures the geometry in cells and tiles of those
 * settings, so it needs settings that have passed the first check, or its divisions and
 * conversions to int have no bounds.
 */
#include "engine/nav/internal/BakeLimits.h"

#include <cmath>
#include <cstdint>

#include "engine/core/NumberText.h"

namespace engine::nav {

namespace {

struct Range {
    const char* name;
    float value;
    float low;
    float high;
    // Begins with its own space, as outside appends it directly to the number.
    const char* unit;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string outside(const Range& r) {
    return quoted(r.name) + " " + numberText(r.value) + " is outside " + numberText(r.low) + " to " +
           numberText(r.high) + r.unit;
}

// The lowest and highest vertex along one axis.
struct Span {
    // Vertex indices, not coordinates, so that a refusal can name the object at either end.
    int lowest = 0;
    int highest = 0;
};

float coordinate(const NavGeometry& geometry, int vertex, int axis) {
    return geometry.vertices[static_cast<size_t>(vertex) * 3 + static_cast<size_t>(axis)];
}

}  // namespace

std::string BakeLimits::settingsRefusal(const BakeConfig& c) {
    const Range ranges[] = {
        {"agentRadius", c.agentRadius, kMinAgentRadius, kMaxAgentRadius, " m"},
        {"agentHeight", c.agentHeight, kMinAgentHeight, kMaxAgentHeight, " m"},
        {"maxClimb", c.maxClimb, 0.0f, kMaxClimb, " m"},
        {"maxSlope", c.maxSlope, 0.0f, kMaxSlope, " degrees"},
        {"cellSize", c.cellSize, kMinCellSize, kMaxCellSize, " m"},
        {"cellHeight", c.cellHeight, kMinCellHeight, kMaxCellHeight, " m"},
    };
    for (const Range& r : ranges) {
        if (!(r.value >= r.low && r.value <= r.high)) return outside(r);  // NaN too
    }
    // Apart from the table because it is a whole number, while Range holds floats.
    if (c.tileSize < kMinTileSize || c.tileSize > kMaxTileSize) {
        return quoted("tileSize") + " " + std::to_string(c.tileSize) + " is outside " + std::to_string(kMinTileSize) +
               " to " + std::to_string(kMaxTileSize) + " voxels";
    }
    return {};
}

std::string BakeLimits::levelRefusal(const NavGeometry& geometry, const BakeConfig& config,
                                     const std::string& settingsName) {
    // Each span starts at vertex 0, so the geometry must have at least one vertex.
    Span spans[3];
    for (int v = 0; v < geometry.vertexCount(); ++v) {
        for (int axis = 0; axis < 3; ++axis) {
            const float value = coordinate(geometry, v, axis);
            // Tested before the comparisons, in which a NaN would be false both ways and go
            // unnoticed.
            if (!std::isfinite(value)) {
                return "object " + quoted(geometry.objectOf(v)) + " has level geometry at a position that is not finite";
            }
            if (value < coordinate(geometry, spans[axis].lowest, axis)) spans[axis].lowest = v;
            if (value > coordinate(geometry, spans[axis].highest, axis)) spans[axis].highest = v;
        }
    }
    double extent[3];
    for (int axis = 0; axis < 3; ++axis) {
        const Span& span = spans[axis];
        // Subtracted as doubles, because the difference of two huge floats could overflow to
        // infinity and could not be reported as a number.
        extent[axis] = static_cast<double>(coordinate(geometry, span.highest, axis)) -
                       static_cast<double>(coordinate(geometry, span.lowest, axis));
        if (extent[axis] > kMaxLevelExtent) {
            static constexpr const char* kAxes[] = {"x", "y", "z"};
            return "the level spans " + numberText(extent[axis]) + " m along " + kAxes[axis] + ", from object " +
                   quoted(geometry.objectOf(span.lowest)) + " to object " + quoted(geometry.objectOf(span.highest)) +
                   "; at most " + numberText(kMaxLevelExtent) + " m";
        }
    }
    // A begun cell counts whole: 10.05 m at a cellHeight of 0.1 is 100.5 cells, so 101.
    const double heightCells = std::ceil(extent[1] / config.cellHeight);
    if (heightCells > kMaxHeightCells) {
        return "the level is " + numberText(extent[1]) + " m high, " + numberText(heightCells) + " cells of " +
               quoted("cellHeight") + " " + numberText(config.cellHeight) + " of " + settingsName + "; at most " +
               std::to_string(kMaxHeightCells) + " cells";
    }
    // Within the limits above these fit an int: at most 2000 / 0.05 / 8 = 5000 tiles along a side.
    const int across = config.tilesAlong(static_cast<float>(extent[0]));
    const int along = config.tilesAlong(static_cast<float>(extent[2]));
    // The limit is on the product, so a long narrow level may have more tiles along one side than
    // a square one.
    if (static_cast<int64_t>(across) * along > kMaxTiles) {
        return "the level needs " + std::to_string(across) + " x " + std::to_string(along) + " tiles of " +
               numberText(static_cast<float>(config.tileSize) * config.cellSize) + " m (" + quoted("tileSize") + " " +
               std::to_string(config.tileSize) + " x " + quoted("cellSize") + " " + numberText(config.cellSize) +
               " of " + settingsName + "); at most " + std::to_string(kMaxTiles) + " tiles";
    }
    return {};
}

}  // namespace engine::nav
