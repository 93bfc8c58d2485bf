#pragma once

#include <string>

namespace engine {

enum class AnimatorCallKind { SetInt, SetFloat, SetBool, SetTrigger, ResetTrigger };

// One parameter call made on an animator, as its record keeps it: the value as text ("3", "0.5",
// "true"), empty for triggers.
struct AnimatorCall {
    AnimatorCallKind kind;
    std::string name;
    std::string value;

    friend bool operator==(const AnimatorCall&, const AnimatorCall&) = default;
};

}  // namespace engine
