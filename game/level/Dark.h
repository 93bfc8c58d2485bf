#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

// The opening and the screen fades. So far only the fade plane: its material colour is black with
// the fade as alpha.
class Dark : public engine::Component {
public:
    static constexpr const char* kClassName = "Dark";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::MeshRenderer> M;

    void onStarted() override;
};
