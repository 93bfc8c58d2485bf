#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// A lightning effect that runs over the surface of a mesh: the taser gives it the body it strikes.
class SurfaceLightning : public engine::Component {
public:
    static constexpr const char* kClassName = "SurfaceLightning";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::MeshRenderer> surface;
};
