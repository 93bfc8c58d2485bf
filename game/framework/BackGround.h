#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The music player on "bgmManager". So far only the flag the creatures raise while a boss fight
// is on; the tracks themselves are not played yet.
class BackGround : public engine::Component {
public:
    static constexpr const char* kClassName = "BackGround";
    static void describe(engine::ClassBuilder& b);

    static inline engine::Ref<BackGround> instace;

    bool isBoss = false;  // boss music wanted

    void onStarted() override;
};
