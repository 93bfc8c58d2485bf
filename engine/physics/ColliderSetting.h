#pragma once

#include <cstdint>
#include <utility>

namespace engine {

namespace detail {
inline uint64_t colliderSettingWrites = 0;
}  // namespace detail

// Grows with every write of any collider's setting, so the physics world can tell when none was
// written since it last looked.
inline uint64_t colliderSettingWrites() { return detail::colliderSettingWrites; }

// A setting of a collider's shape (its centre, size, radius, trigger flag...): it reads as its
// value and is written whole, each write noted.
template <typename T>
class ColliderSetting {
public:
    ColliderSetting() = default;
    ColliderSetting(T value) : value_(std::move(value)) {}
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }
    ColliderSetting& operator=(T value) {
        value_ = std::move(value);
        ++detail::colliderSettingWrites;
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    friend bool operator==(const ColliderSetting& a, const T& b) { return a.value_ == b; }

private:
    T value_{};
};

}  // namespace engine
