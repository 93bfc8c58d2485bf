#pragma once

#include "engine/core/Component.h"
#include "engine/nav/Navigation.h"

namespace engine {

// Marks the colliders of its object (and of its children, unless told otherwise) as static level
// geometry for the navigation mesh. Boxes and meshes are taken as they are; spheres and capsules
// as the boxes around them. Trigger and disabled colliders are left out.
class NavStatic : public Component {
public:
    static constexpr const char* kClassName = "NavStatic";
    static void describe(ClassBuilder& b);

    int area = kNavWalkable;  // kNavNotWalkable blocks without being walked on
    bool includeChildren = true;

    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
