#pragma once

#include <string>
#include <vector>

namespace engine {
class Transform;
}

// The checks the loaded game scene must pass for the level's parts to work together: the objects
// found by name are there (the roots as roots), every locker stands on a floor the creatures walk,
// every tank holds a creature, every boss point names a creature template that loads, and every tank
// and doctor's-room slot lies inside the level's geometry. Each problem is one line naming the
// object's path and what is missing.
class LevelValidation {
public:
    static std::vector<std::string> problems();
    // Each problem as a warning, "the level: <path>: <what is missing>"; a whole level logs nothing.
    static void logProblems();

    // "_Level/LowerFloor/Surgery/Lockers/LockerLarge"
    static std::string pathOf(const engine::Transform& object);
};
