#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text3D;
}

// The display of the doctor's-room keypad: the keys typed since the last "Clean", or "PassWord".
class PassWorld : public engine::Component {
public:
    static constexpr const char* kClassName = "PassWorld";
    static void describe(engine::ClassBuilder& b);

    static constexpr const char* kEmptyText = "PassWord";

    std::string pass;
    engine::Ref<engine::Text3D> T;

    void onStarted() override;
    void onDestroyed() override;

    void TEXT(const std::string& key);
    void Clean();
};
