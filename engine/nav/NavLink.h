#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"

namespace engine {

// An off-mesh link: a connection between two mesh points that the mesh itself does not join (a
// gap to jump, a ledge to drop from). Its ends are the positions of the start and end transforms,
// or of the children named "Start" and "End" when those are not set. Ends may move, and fields
// change, at run time: the link is rebuilt before the next query or step. Each end must lie within radius
// of the mesh (and within the climb height of it) to connect, and the two ends within neighbouring
// tiles of the mesh.
class NavLink : public Component {
public:
    static constexpr const char* kClassName = "NavLink";
    static void describe(ClassBuilder& b);

    Ref<Transform> start;
    Ref<Transform> end;
    bool bidirectional = true;
    int area = kNavJump;
    float radius = 1.0f;

    void onEnabled() override;
    void onDisabled() override;
    ~NavLink() override;

    // The ends now, in world space; false when one is missing.
    bool endpoints(Vec3& startPosition, Vec3& endPosition) const;
    // The transforms the ends are at (the fields, else the children), each null when missing.
    void endTransforms(Transform*& startTransform, Transform*& endTransform) const;

private:
    bool registered_ = false;
};

}  // namespace engine
