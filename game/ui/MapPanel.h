#pragma once

#include "engine/core/Component.h"

// The floor map. So far only its flag that the doctor's room has been placed and is to be shown;
// the map itself comes with the maps.
class MapPanel : public engine::Component {
public:
    static constexpr const char* kClassName = "MapPanel";
    static void describe(engine::ClassBuilder& b) { b.field("isdoc", &MapPanel::isdoc); }

    bool isdoc = false;
};
