/*
 * Finds its members by searching for toggles whose group is this one, and turns the others off
 * when one comes on. It stores no member list, so a toggle joins or leaves just by changing its
 * group field.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::describe(ClassBuilder& b) { b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members;
    for (Toggle* toggle : findComponents<Toggle>()) {
        if (toggle->group.get() == this) members.push_back(toggle);
    }
    return members;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::toggleTurnedOn(const Toggle& turnedOn) {
    // Turning a toggle off runs its listeners, which may destroy another one; refs collected
    // beforehand are checked again at each use.
    std::vector<Ref<Toggle>> others;
    for (Toggle* toggle : toggles()) {
        if (toggle != &turnedOn) others.emplace_back(toggle);
    }
    for (const Ref<Toggle>& other : others) {
        if (Toggle* toggle = other.get()) toggle->setIsOn(false);
    }
}

}  // namespace engine
