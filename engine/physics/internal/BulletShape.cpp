/*
 * Turns a collider's settings and scale into a Bullet collision shape, and later describes that
 * shape at a world transform. The scale is worked into the sizes or vertices, so the Bullet shape
 * carries none of its own. make() hands meshes to makeMesh() and builds the other kinds itself,
 * keeping the sizes it used; placed() reads those sizes back and asks Bullet for bounds only for a
 * mesh.
 */
#include "engine/physics/internal/BulletShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/BulletMath.h"

static_assert(sizeof(btScalar) == sizeof(float), "the mesh vertices are handed over as floats");

namespace engine::phys {

namespace {

constexpr float kTinySize = 1e-4f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Sizes of zero or below become tiny; the warning says so.
float keptPositive(float size, const char* what, std::string& warning) {
    if (size > 0.0f) return std::max(size, kTinySize);
    warning = std::string(what) + " of " + std::to_string(size) + " made tiny";
    return kTinySize;
}

}  // namespace

// Defined here, where Bullet's types are complete and can be deleted. Members die in reverse order
// of declaration, so the shape goes before the mesh interface and the arrays under it.
BulletShape::~BulletShape() = default;

std::unique_ptr<BulletShape> BulletShape::make(const ColliderShape& shape, Vec3 lossyScale, std::string& refusal,
                                               std::string& warning) {
    std::unique_ptr<BulletShape> made(new BulletShape());
    made->kind_ = shape.kind;
    if (!isFinite(lossyScale)) {
        refusal = "non-finite scale";
        return nullptr;
    }
    // Boxes, spheres and capsules look the same mirrored, so the sign of the scale is dropped for
    // them; a mesh gets the signed scale.
    const Vec3 scale = absolute(lossyScale);
    switch (shape.kind) {
        case ShapeKind::Box: {
            if (!isFinite(shape.size)) {
                refusal = "non-finite size";
                return nullptr;
            }
            const Vec3 size = engine::scale(shape.size, scale);
            // The collider holds full sizes and Bullet takes halves: width 2 at scale 3 gives 3.
            made->halfExtents_ = Vec3{keptPositive(size.x, "box width", warning), keptPositive(size.y, "box height", warning),
                                      keptPositive(size.z, "box depth", warning)} *
                                 0.5f;
            made->shape_ = std::make_unique<btBoxShape>(toBt(made->halfExtents_));
            return made;
        }
        case ShapeKind::Sphere: {
            if (!std::isfinite(shape.radius)) {
                refusal = "non-finite radius";
                return nullptr;
            }
            // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at (1, 3, 2)
            // gives 1.5.
            made->radius_ = keptPositive(shape.radius * std::max({scale.x, scale.y, scale.z}), "radius", warning);
            made->shape_ = std::make_unique<btSphereShape>(made->radius_);
            return made;
        }
        case ShapeKind::Capsule: {
            if (!std::isfinite(shape.radius) || !std::isfinite(shape.height)) {
                refusal = "non-finite radius or height";
                return nullptr;
            }
            int axis = shape.upright ? 1 : shape.direction;
            if (axis < 0 || axis > 2) {
                warning = "capsule direction " + std::to_string(axis) + " is not 0, 1 or 2; using 1 (Y)";
                axis = 1;
            }
            // The remainders pick the two axes beside the capsule's own: for axis 2 these are 0
            // and 1.
            const float across = std::max(component(scale, (axis + 1) % 3), component(scale, (axis + 2) % 3));
            made->axis_ = axis;
            made->radius_ = keptPositive(shape.radius * across, "radius", warning);
            const float height = keptPositive(shape.height * component(scale, axis), "height", warning);
            // The height includes both round ends, while Bullet takes the straight part alone.
            // Height 2 with radius 0.5 leaves a half of 0.5; height 0.8 gives -0.1, held at 0, and
            // the capsule becomes a sphere.
            made->halfCylinder_ = std::max(0.0f, height * 0.5f - made->radius_);
            const btScalar straight = made->halfCylinder_ * 2.0f;
            if (axis == 0) {
                made->shape_ = std::make_unique<btCapsuleShapeX>(made->radius_, straight);
            } else if (axis == 1) {
                made->shape_ = std::make_unique<btCapsuleShape>(made->radius_, straight);
            } else {
                made->shape_ = std::make_unique<btCapsuleShapeZ>(made->radius_, straight);
            }
            return made;
        }
        case ShapeKind::Mesh:
            if (!made->makeMesh(shape, lossyScale, refusal, warning)) return nullptr;
            return made;
    }
    refusal = "unknown shape";
    return nullptr;
}

bool BulletShape::makeMesh(const ColliderShape& shape, Vec3 lossyScale, std::string& refusal, std::string& warning) {
    static const std::vector<Vec3> noVertices;
    static const std::vector<int> noTriangles;
    // A missing list counts as empty: no triangles is refused below, and no vertices puts the
    // first index out of range.
    const std::vector<Vec3>& vertices = shape.vertices ? *shape.vertices : noVertices;
    const std::vector<int>& triangles = shape.triangles ? *shape.triangles : noTriangles;
    const size_t triangleCount = triangles.size() / 3;
    if (triangles.size() % 3 != 0) warning = "triangle list length is not a multiple of 3; the rest is left out";
    if (triangleCount == 0) {
        refusal = "mesh without triangles";
        return false;
    }
    vertices_.reserve(vertices.size() * 3);
    for (const Vec3 v : vertices) {
        if (!isFinite(v)) {
            refusal = "non-finite vertex";
            return false;
        }
        const Vec3 scaled = engine::scale(v, lossyScale);
        vertices_.insert(vertices_.end(), {scaled.x, scaled.y, scaled.z});
    }
    // A mirroring scale turns the faces inside out; swapping two corners turns them back.
    const bool mirrored = lossyScale.x * lossyScale.y * lossyScale.z < 0.0f;
    indexes_.reserve(triangleCount * 3);
    for (size_t t = 0; t < triangleCount; ++t) {
        int corners[3] = {triangles[t * 3], triangles[t * 3 + 1], triangles[t * 3 + 2]};
        // Bullet looks vertices up by these indexes without a range check, so one bad index
        // refuses the whole mesh.
        for (const int index : corners) {
            if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
                refusal = "triangle index " + std::to_string(index) + " out of range";
                return false;
            }
        }
        // Scale (-1, 1, 1) stores corners 0, 1, 2 as 0, 2, 1; two negative axes cancel out and
        // keep the order.
        if (mirrored) std::swap(corners[1], corners[2]);
        indexes_.insert(indexes_.end(), {corners[0], corners[1], corners[2]});
    }
    // Bullet keeps these pointers instead of copying, so both arrays must be full by now and stay
    // untouched while the shape lives. The strides are in bytes.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangleCount), indexes_.data(),
                                                         static_cast<int>(3 * sizeof(int)),
                                                         static_cast<int>(vertices.size()), vertices_.data(),
                                                         static_cast<int>(3 * sizeof(float)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    return true;
}

btConvexShape* BulletShape::convex() const {
    return shape_->isConvex() ? static_cast<btConvexShape*>(shape_.get()) : nullptr;
}

WorldShape BulletShape::placed(const btTransform& world) const {
    const Vec3 origin = toVec3(world.getOrigin());
    switch (kind_) {
        case ShapeKind::Box:
            return WorldShape::box(origin, toQuat(world.getRotation()), halfExtents_);
        case ShapeKind::Sphere:
            return WorldShape::sphere(origin, radius_);
        case ShapeKind::Capsule: {
            // The basis column is the capsule's axis in world space. Unturned along Y with a half
            // of 0.5, the ends of the segment lie 0.5 below and above the origin.
            const Vec3 along = toVec3(world.getBasis().getColumn(axis_)) * halfCylinder_;
            return WorldShape::capsule(origin - along, origin + along, radius_);
        }
        case ShapeKind::Mesh:
            break;
    }
    // A mesh is stood in for by its axis-aligned world box, which can reach well past a slanted
    // surface.
    btVector3 lo;
    btVector3 hi;
    shape_->getAabb(world, lo, hi);
    return WorldShape::boxOf(Bounds::fromMinMax(toVec3(lo), toVec3(hi)));
}

}  // namespace engine::phys
