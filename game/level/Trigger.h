#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CylinderGlassDown;

// The handle of a specimen tank (a collider tagged "Boss"), opened by a tap on the screen: it
// releases its tank and plays its own sound, on every tap.
class Trigger : public engine::Component {
public:
    static constexpr const char* kClassName = "Trigger";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<CylinderGlassDown> biologicalBunker;  // the tank's glass, gone once released

    void ReleaseBoss();
};
