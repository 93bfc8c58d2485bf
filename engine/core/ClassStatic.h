#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Runs the reset at every engine reset, after the engine's own state is fresh.
void resetWithEngine(std::function<void()> reset);
}  // namespace detail

// State of a class rather than of an object: a static member, a singleton, a flag at namespace
// scope. It keeps its value for the whole run, across scene loads, and goes back to the value it
// was declared with at every engine reset, so nothing carries over from one test to the next.
// Declare every such piece of state with it; static links to components stay plain weak handles.
//
//     static inline engine::ClassStatic<bool> isChinese{false};
template <typename T>
class ClassStatic {
public:
    // Declared with its type's default value: the only form for a type that cannot be copied.
    ClassStatic() {
        detail::resetWithEngine([this] { value_ = T{}; });
    }
    ClassStatic(T initial)
        requires std::copy_constructible<T>
        : value_(initial) {
        detail::resetWithEngine([this, initial] { value_ = initial; });
    }
    ClassStatic(const ClassStatic&) = delete;
    ClassStatic& operator=(const ClassStatic&) = delete;

    ClassStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator const T&() const { return value_; }
    T& value() { return value_; }
    const T& value() const { return value_; }

    ClassStatic& operator++()
        requires std::integral<T>
    {
        ++value_;
        return *this;
    }

private:
    T value_{};
};

}  // namespace engine
