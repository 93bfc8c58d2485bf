#pragma once

#include <cstddef>

namespace engine {

// The tracked devices of a headset rig.
enum class HandNode { Left, Right, Head };

inline constexpr size_t kHandNodeCount = 3;

// What a hand controller reports besides its pose.
enum class DeviceFeature { Trigger, Grip, PrimaryButton, SecondaryButton, Primary2DAxis };

}  // namespace engine
