#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

// Logs a failure caught at a dispatch boundary: which class, callback and object it ended.
void reportFailure(const Component* component, std::string_view where, std::exception_ptr failure);

// Runs one step of game code; a failure inside ends that step only.
template <typename Step>
bool guarded(const Component* component, std::string_view where, Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        reportFailure(component, where, std::current_exception());
        return false;
    }
}

}  // namespace engine
