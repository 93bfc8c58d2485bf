#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when a step of game code cannot go on: an empty handle was dereferenced, a lookup
// failed or a text did not parse. The dispatcher catches it at the boundary of the callback,
// routine step, delayed call or input callback that ran it, logs it, and the frame goes on.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& what) : std::runtime_error(what) {}
};

class MissingReference : public Failure {
public:
    explicit MissingReference(const std::string& what) : Failure(what) {}
};

}  // namespace engine
