#include "game/level/LiftArrival.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void LiftArrival::describe(engine::ClassBuilder& b) {
    b.field("arrivalHeight", &LiftArrival::arrivalHeight);
    b.field("rider", &LiftArrival::rider);
    b.field("halfWidth", &LiftArrival::halfWidth);
    b.field("height", &LiftArrival::height);
}

// In the frame step, so that start-up has placed the rig in the car first, and only once the world
// runs: the first run's privacy panel, shown in front of the rig, holds it at time scale 0.
void LiftArrival::onFrameStep() {
    if (engine::time().scale() == 0.0f) return;
    setEnabled(false);
    engine::Transform& car = transform();
    const engine::Vec3 drop{0, arrivalHeight - car.position().y, 0};
    engine::Transform& who = engine::need(*this, rider, "rider");
    const bool inside = carries(who);
    car.setPosition(car.position() + drop);
    if (inside) who.setPosition(who.position() + drop);
}

bool LiftArrival::carries(const engine::Transform& who) const {
    const engine::Vec3 offset = who.position() - transform().position();
    return std::fabs(offset.x) <= halfWidth && std::fabs(offset.z) <= halfWidth && offset.y >= -0.1f &&
           offset.y <= height;
}
