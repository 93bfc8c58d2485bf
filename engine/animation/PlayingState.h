#pragma once

#include <string>
#include <string_view>

namespace engine {

// A snapshot of the state one layer plays.
class PlayingState {
public:
    PlayingState() = default;
    PlayingState(std::string name, float time, float passSeconds, float rate)
        : normalizedTime(time), length(passSeconds), speed(rate), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool isName(std::string_view name) const { return name_ == name; }

    // Passes played: 2.5 is the middle of the third. It keeps growing in a state that does not
    // loop, whose pose holds at the end.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass at the current speed
    float speed = 0.0f;   // the state's speed times its multiplier parameter

private:
    std::string name_;
};

}  // namespace engine
