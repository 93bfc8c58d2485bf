#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The per-frame pump of the plain classes, on the one object kept across scene loads.
class MonoController : public engine::Component {
public:
    static constexpr const char* kClassName = "MonoController";

    engine::Event<> updateEvent;

    void onCreated() override;
    void onStarted() override;
    void onFrameStep() override;

    template <typename T>
    void AddUpdateListener(T& target, void (T::*handler)()) {
        updateEvent.add(target, handler);
    }
    template <typename T>
    void RemoveUpdateListener(T& target, void (T::*handler)()) {
        updateEvent.remove(target, handler);
    }
};
