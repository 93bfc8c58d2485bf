/*
 * Holds what was built for one collider apart from its live settings, so the two can be compared.
 * rebuildShape() copies the settings and makes the shape from the copies; the change tests and
 * frameFromTransform() work from those copies too. shape_ is null after a refusal, and both
 * makeObject() and worldShape() need it, so a caller has to look at shape() first. The Bullet
 * object leads back here through owner_, which is updated in place as the collider joins or leaves
 * a body.
 */
#include "engine/physics/internal/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

#include <bit>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

namespace {

// Bit for bit: NaN never equals itself, so a refused setting would otherwise count as changed on
// every step (and a zero that changes its sign costs one needless rebuild).
inline bool sameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

inline bool sameVec(Vec3 a, Vec3 b) { return sameFloat(a.x, b.x) && sameFloat(a.y, b.y) && sameFloat(a.z, b.z); }

// The flag first and apart from the axis: read together as one word, the two fields just written
// by shape() would stall the read until both writes land, and this runs for every collider.
bool sameShapeSettings(const ColliderShape& a, const ColliderShape& b) {
    if (a.upright != b.upright || a.kind != b.kind) return false;
    return a.direction == b.direction && sameVec(a.size, b.size) && sameFloat(a.radius, b.radius) &&
           sameFloat(a.height, b.height);
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider)
    : collider_(collider),
      serial_(collider.serial()),
      controller_(dynamic_cast<CharacterController*>(&collider) != nullptr) {
    owner_.collider = this;
    chain_ = chainSignature();
    rebuildShape();
}

// Defined where btCollisionObject is complete; the object is declared after the shape, so it is
// destroyed first.
ColliderProxy::~ColliderProxy() = default;

bool ColliderProxy::settingsChanged(bool checkLayer) const {
    const ColliderShape now = collider_.shape();
    if (!sameShapeSettings(now, builtShape_)) return true;
    if (now.kind == ShapeKind::Mesh) {
        if (!now.vertices || !now.triangles) return true;
        // Compares contents against the copies, so lists edited in place are noticed, at a cost
        // that grows with the mesh.
        if (*now.vertices != meshVertices_ || *now.triangles != meshTriangles_) return true;
    }
    const bool trigger = collider_.isTrigger && !controller_;
    return trigger != trigger_ || !sameVec(collider_.center, center_) ||
           (checkLayer && collider_.object().layer() != layer_);
}

bool ColliderProxy::scaleChanged() const { return !sameVec(collider_.transform().lossyScale(), scale_); }

void ColliderProxy::rebuildShape() {
    builtShape_ = collider_.shape();
    if (builtShape_.kind == ShapeKind::Mesh) {
        meshVertices_ = builtShape_.vertices ? *builtShape_.vertices : std::vector<Vec3>{};
        meshTriangles_ = builtShape_.triangles ? *builtShape_.triangles : std::vector<int>{};
        // Turned to the copies, these pointers stay good when the collider's own lists change
        // later.
        builtShape_.vertices = &meshVertices_;
        builtShape_.triangles = &meshTriangles_;
    }
    trigger_ = collider_.isTrigger && !controller_;
    center_ = collider_.center;
    layer_ = collider_.object().layer();
    owner_.layer = layer_;
    scale_ = collider_.transform().lossyScale();
    hasFrame_ = false;
    const std::string who = collider_.className() + " on \"" + collider_.object().name() + "\"";
    std::string refusal;
    std::string warning;
    // Whatever still uses the old shape, be it this proxy's object or a body's compound, holds a
    // dead pointer from here on and must be given the new one before Bullet touches it.
    shape_.reset();
    if (!phys::isFinite(center_)) {
        refusal = "non-finite centre";
    } else {
        shape_ = phys::BulletShape::make(builtShape_, scale_, refusal, warning);
    }
    if (!warning.empty()) log().warning(who + ": " + warning);
    if (!shape_) log().error(who + " left out of the physics world: " + refusal);
}

bool ColliderProxy::frameFromTransform(Vec3& position, Quat& rotation) const {
    const Transform& t = collider_.transform();
    const Quat turn = t.rotation();
    // Uses the centre and scale of the last build, not the live ones. Centre (0, 1, 0) at scale 2,
    // unturned at (5, 0, 0), gives (5, 2, 0).
    const Vec3 at = t.position() + turn * engine::scale(center_, scale_);
    // An upright collider drops the rotation, though its centre has still swung round with the
    // transform.
    const Quat frame = builtShape_.upright ? Quat::identity() : normalized(turn);
    if (!phys::isFinite(at) || !phys::isFinite(frame)) return false;
    position = at;
    rotation = frame;
    return true;
}

btTransform ColliderProxy::bulletTransform() const {
    if (object_) return object_->getWorldTransform();
    if (owner_.body && partIndex_ >= 0) return owner_.body->partTransform(partIndex_);
    return btTransform::getIdentity();
}

phys::WorldShape ColliderProxy::worldShape() const { return shape_->placed(bulletTransform()); }

btCollisionObject& ColliderProxy::makeObject(BodyProxy* body) {
    partIndex_ = -1;
    owner_.body = body;
    owner_.movable = body != nullptr || controller_;
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(&shape_->shape());
    object_->setUserPointer(&owner_);
    int flags = 0;
    if (owner_.movable) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A kinematic object is placed from outside, not by the simulation; staying active keeps
        // its box refreshed at each step.
        object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, Bullet leaves its box alone at every step; a move refreshes it (placeObject).
        object_->setActivationState(ISLAND_SLEEPING);
    }
    // Contacts are still found but push nothing.
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // No pose has been written to the new object, so the next frame has to count as different.
    hasFrame_ = false;
    return *object_;
}

// The object must be out of the Bullet world first, which keeps a bare pointer to it.
void ColliderProxy::dropObject() { object_.reset(); }

void ColliderProxy::becomePart(BodyProxy& body, int index) {
    object_.reset();
    owner_.body = &body;
    owner_.movable = true;
    partIndex_ = index;
}

void ColliderProxy::leaveBody() {
    owner_.body = nullptr;
    owner_.movable = controller_;
    partIndex_ = -1;
}

uint64_t ColliderProxy::chainSignature() const {
    // Mixes in the ancestors' addresses from nearest to farthest; multiplying after each one makes
    // the order count. The collider's own transform is left out, and one without a parent gives
    // the starting value.
    uint64_t signature = 1469598103934665603ull;
    for (const Transform* t = collider_.transform().parent(); t; t = t->parent()) {
        signature = (signature ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
    }
    return signature;
}

bool ColliderProxy::chainChanged() {
    const uint64_t now = chainSignature();
    if (now == chain_) return false;
    // Remembered at once, so one change of parents is reported a single time.
    chain_ = now;
    return true;
}

bool ColliderProxy::frameDiffers(Vec3 position, Quat rotation) const {
    return !hasFrame_ || position != framePosition_ || rotation != frameRotation_;
}

void ColliderProxy::noteFrame(Vec3 position, Quat rotation) {
    framePosition_ = position;
    frameRotation_ = rotation;
    hasFrame_ = true;
}

}  // namespace engine
